#pragma once

#include <QByteArrayView>
#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

namespace db {

// The key of a RecentAnswers entry: the bytes of everything the answer depends on, written one
// after the other into a buffer on the stack. A key that outgrows the buffer is not usable.
template <int Capacity>
class AnswerKey
{
public:
    template <typename T>
    AnswerKey &add(const T &value)
    {
        static_assert(std::is_trivially_copyable_v<T> && std::has_unique_object_representations_v<T>,
                      "a key holds values whose bytes are the whole of them");
        return addBytes(&value, sizeof value);
    }
    AnswerKey &add(QByteArrayView bytes)
    {
        const int size = int(std::min<qsizetype>(bytes.size(), Capacity + 1));
        add(size); // the length first, so that what follows the bytes cannot pass for them
        return addBytes(bytes.data(), size_t(bytes.size()));
    }

    bool usable() const { return m_usable; }
    QByteArrayView view() const { return QByteArrayView(m_bytes, m_size); }

private:
    AnswerKey &addBytes(const void *data, size_t size)
    {
        if (!m_usable || size > size_t(Capacity - m_size)) {
            m_usable = false;
            return *this;
        }
        std::memcpy(m_bytes + m_size, data, size);
        m_size += int(size);
        return *this;
    }

    char m_bytes[Capacity];
    int m_size = 0;
    bool m_usable = true;
};

// The last few answers of a pure computation, by key. The engine's functions are called row
// after row with the same few values (a bill's check-in time on each of its lines, a column's
// text in the WHERE clause and again in the result): a date read or written once is not read or
// written again. Only answers that depend on nothing but their key may be kept. Meant to be
// thread_local: a function runs on the thread of the connection calling it.
template <typename Answer, int Slots = 8, int KeyCapacity = 96>
class RecentAnswers
{
public:
    using Key = AnswerKey<KeyCapacity>;

    const Answer *find(const Key &key) const
    {
        if (!key.usable())
            return nullptr;
        const QByteArrayView bytes = key.view();
        for (int i = 0; i < m_used; ++i) {
            const Entry &entry = m_entries[size_t(i)];
            if (entry.size == bytes.size() && std::memcmp(entry.key, bytes.data(), size_t(bytes.size())) == 0)
                return &entry.answer;
        }
        return nullptr;
    }

    void keep(const Key &key, Answer answer)
    {
        if (!key.usable())
            return;
        const QByteArrayView bytes = key.view();
        Entry &entry = m_entries[size_t(m_next)];
        std::memcpy(entry.key, bytes.data(), size_t(bytes.size()));
        entry.size = bytes.size();
        entry.answer = std::move(answer);
        m_next = (m_next + 1) % Slots;
        m_used = std::min(m_used + 1, Slots);
    }

private:
    struct Entry
    {
        char key[KeyCapacity];
        qsizetype size = 0;
        Answer answer{};
    };
    std::array<Entry, Slots> m_entries{};
    int m_next = 0;
    int m_used = 0;
};

} // namespace db
