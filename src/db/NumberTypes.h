#pragma once

#include <QMetaType>

namespace db {

// Which QMetaType ids hold numbers, one rule for every reader of a QVariant (typed reads,
// literals, printouts, exports): a whole number is any C++ integer type but bool (a flag is
// not a number); a number is a whole number or a double or float.
constexpr bool isWholeNumberType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

constexpr bool isFloatingType(int typeId)
{
    return typeId == QMetaType::Double || typeId == QMetaType::Float;
}

constexpr bool isNumberType(int typeId)
{
    return isWholeNumberType(typeId) || isFloatingType(typeId);
}

} // namespace db
