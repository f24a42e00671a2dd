#include "devices/M1ReaderDriver.h"

#include "devices/VendorM1ReaderDriver.h"

namespace {

M1ReaderDriverFactory &installedFactory()
{
    static M1ReaderDriverFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<M1ReaderDriver> CreateM1ReaderDriver()
{
    if (installedFactory())
        return installedFactory()();
    return std::make_unique<VendorM1ReaderDriver>();
}

M1ReaderDriverScope::M1ReaderDriverScope(M1ReaderDriverFactory factory)
    : m_previous(std::exchange(installedFactory(), std::move(factory)))
{
}

M1ReaderDriverScope::~M1ReaderDriverScope()
{
    installedFactory() = std::move(m_previous);
}
