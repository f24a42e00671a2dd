#include "db/FieldValue.h"
#include "db/NumberTypes.h"
#include "db/SqlQuote.h"

#include <gtest/gtest.h>

namespace {

// Seven held in every integer type a QVariant can carry.
QList<QVariant> sevenOfEveryWholeType()
{
    return {QVariant::fromValue<short>(7),     QVariant::fromValue<ushort>(7),     QVariant::fromValue<int>(7),
            QVariant::fromValue<uint>(7),      QVariant::fromValue<long>(7),       QVariant::fromValue<ulong>(7),
            QVariant::fromValue<qlonglong>(7), QVariant::fromValue<qulonglong>(7), QVariant::fromValue<char>(7),
            QVariant::fromValue<signed char>(7), QVariant::fromValue<uchar>(7)};
}

} // namespace

// One rule says which QVariants are whole numbers: typed reads and SQL literals agree on every
// integer type, and a flag is not a number.
TEST(NumberTypesTest, EveryIntegerTypeIsAWholeNumberForEveryReader)
{
    for (const QVariant &seven : sevenOfEveryWholeType()) {
        SCOPED_TRACE(seven.typeName());
        EXPECT_TRUE(db::isWholeNumberType(seven.typeId()));
        EXPECT_EQ(db::sqlLiteral(seven), QStringLiteral("7"));
        EXPECT_EQ(db::FieldValue::toInteger(seven), 7);
        EXPECT_EQ(db::FieldValue::numberOf(seven), 7.0);
        EXPECT_EQ(db::FieldValue::toText(seven, db::FieldType::Integer), QStringLiteral("7"));
    }
    EXPECT_FALSE(db::isNumberType(QMetaType::Bool));
    EXPECT_EQ(db::sqlLiteral(true), QStringLiteral("1"));
    EXPECT_TRUE(db::isNumberType(QMetaType::Float));
    EXPECT_FALSE(db::isWholeNumberType(QMetaType::Double));
}
