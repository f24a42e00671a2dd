#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <type_traits>

// Reference-counted guard that frees the one object it owns when the last reference to it goes.
class TSafeObject
{
public:
    explicit TSafeObject(std::function<void()> release);
    ~TSafeObject();

    TSafeObject(const TSafeObject &) = delete;
    TSafeObject &operator=(const TSafeObject &) = delete;

private:
    std::function<void()> m_release;
};

// A reference to a guard; the guarded object lives as long as some reference does.
using ISafeObject = std::shared_ptr<TSafeObject>;

// Wraps `obj` in a new guard held by `guard` (releasing whatever `guard` held before) and stores
// `obj` in `ref`, so a temporary query, list or window is freed when `guard` leaves the caller's
// scope. A QObject that something else has already deleted (its parent, a close event) is not
// deleted again.
template <typename T>
void GuardObject(T *obj, T *&ref, ISafeObject &guard)
{
    ref = obj;
    if constexpr (std::is_base_of_v<QObject, T>) {
        QPointer<QObject> tracked(obj);
        guard = std::make_shared<TSafeObject>([tracked] { delete tracked.data(); });
    } else {
        guard = std::make_shared<TSafeObject>([obj] { delete obj; });
    }
}
