#pragma once

#include <QLibrary>
#include <QString>

// A closed vendor library bound at run time: loaded when it is first needed, its functions
// found by their exported names. A library that is not installed, or that lacks a name, binds
// nothing, and the caller answers as a device that is not there.
class VendorLibrary
{
public:
    // `fileName` without the platform's suffix ("symif" is symif.dll on Windows), or a path.
    explicit VendorLibrary(const QString &fileName);

    // Loads the library on the first call; answers whether it is loaded.
    bool load();
    bool isLoaded() const { return m_library.isLoaded(); }
    QString errorString() const { return m_library.errorString(); }

    // The exported function `name` as the function type Fn, or nullptr.
    template <typename Fn>
    Fn function(const char *name)
    {
        if (!load())
            return nullptr;
        return reinterpret_cast<Fn>(m_library.resolve(name));
    }

private:
    QLibrary m_library;
    bool m_tried = false;
};
