#include "core/GuardObject.h"

#include <utility>

TSafeObject::TSafeObject(std::function<void()> release)
    : m_release(std::move(release))
{
}

TSafeObject::~TSafeObject()
{
    if (m_release)
        m_release();
}
