#include "devices/VendorLibrary.h"

VendorLibrary::VendorLibrary(const QString &fileName)
    : m_library(fileName)
{
}

bool VendorLibrary::load()
{
    if (!m_tried) {
        m_tried = true;
        m_library.load();
    }
    return m_library.isLoaded();
}
