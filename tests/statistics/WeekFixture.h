#pragma once

#include "support/BillsFixture.h"

#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <utility>

namespace controls {
class QueryWindow;
}

// A venue whose server speaks 简体中文 (weekday names "星期一" … "星期日"), with the pay ways
// 现金 '01' and 会员卡 '02' counted as revenue and 挂账 '05' not. Tests add history bills with
// their lines.
class WeekFixture : public BillsFixture
{
protected:
    void SetUp() override;
    QString connectionString() const override;

    using Values = std::initializer_list<std::pair<const char *, QVariant>>;
    void insert(const QString &table, Values values);
    // A history bill of `date` with one line: its flag, item or way code, price and quantity.
    void addLine(const QString &billId, const QString &date, const QString &flag, const QString &code, double price,
                 double quantity, double disRate = 1, int autoFreed = 0);

    // The rows of a window's result as "a|b|c" lines, in field order (NULL as "NULL").
    static QStringList gridRows(controls::QueryWindow &window);
    // The grid's column captions under their bands: "本周/营业额".
    static QStringList gridCaptions(controls::QueryWindow &window);
};
