#include "commission/FoodCommissionSettings.h"

#include "db/Dataset.h"
#include "db/FieldValue.h"
#include "db/SqlQuote.h"

#include <QStringList>
#include <cmath>

namespace commission {

namespace {

// A number as an SQL literal, in the shortest form that reads back as the same double.
QString number(double value)
{
    return db::FieldValue::shortestNumber(value);
}

double cents(double value)
{
    return std::round(value * 100.0) / 100.0;
}

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

double wholeAmount(double typed)
{
    return double(db::FieldValue::roundHalfEven(typed));
}

FoodCommissionSettings FoodCommissionSettings::fromRow(const db::Dataset &items)
{
    const auto amount = [&](const char *field) { return items.fieldByName(QLatin1String(field)).asFloat(); };
    const auto ticked = [&](const char *field) { return items.fieldByName(QLatin1String(field)).asInteger() != 0; };
    FoodCommissionSettings s;
    s.luoDanTiCheng = ticked("FD_LuoDanTiCheng");
    s.ldDfXf = amount("FD_TC_LD_DF_XF");
    s.ldDfHyf = amount("FD_TC_LD_DF_HYF");
    s.ldStXf = amount("FD_TC_LD_ST_XF");
    s.ldStHyf = amount("FD_TC_LD_ST_HYF");
    s.ccDfXf = amount("FD_TC_CC_DF_XF");
    s.ccDfHyf = amount("FD_TC_CC_DF_HYF");
    s.ccStXf = amount("FD_TC_CC_ST_XF");
    s.ccStHyf = amount("FD_TC_CC_ST_HYF");
    s.canReward = ticked("FD_CanReward");
    s.ywXf = amount("FD_TC_YW_XF");
    s.ywHyf = amount("FD_TC_YW_HYF");
    s.danPingXiShu = amount("FD_DanPingXiShu");
    s.xianChouGuoDiXiao = ticked("FD_XianChouGuoDiXiao");
    s.dingFangXianChou = amount("FD_DingFangXianChouE");
    s.cxmtDuoChou = amount("FD_CXMTDuoChouE");
    s.cxmtDanChou = amount("FD_CXMTDanChouE");
    s.saleXianChou = amount("FD_SaleXianChouE");
    s.jieJiuJia = amount("FD_JieJiuJia");
    s.netPrice = amount("FD_NetPrice");
    s.freePrice = amount("FD_FreePrice");
    return s;
}

QString FoodCommissionSettings::updateSql(const QString &foodNo) const
{
    const QList<QPair<const char *, double>> whole{
        {"FD_TC_LD_DF_XF", ldDfXf},          {"FD_TC_LD_DF_HYF", ldDfHyf},      {"FD_TC_LD_ST_XF", ldStXf},
        {"FD_TC_LD_ST_HYF", ldStHyf},        {"FD_TC_CC_DF_XF", ccDfXf},        {"FD_TC_CC_DF_HYF", ccDfHyf},
        {"FD_TC_CC_ST_XF", ccStXf},          {"FD_TC_CC_ST_HYF", ccStHyf},      {"FD_TC_YW_XF", ywXf},
        {"FD_TC_YW_HYF", ywHyf},             {"FD_DingFangXianChouE", dingFangXianChou},
        {"FD_CXMTDuoChouE", cxmtDuoChou},    {"FD_CXMTDanChouE", cxmtDanChou},  {"FD_SaleXianChouE", saleXianChou},
    };
    QStringList sets{QStringLiteral("FD_LuoDanTiCheng=") + flag(luoDanTiCheng), QStringLiteral("FD_CanReward=") + flag(canReward),
                     QStringLiteral("FD_XianChouGuoDiXiao=") + flag(xianChouGuoDiXiao)};
    for (const auto &[column, value] : whole)
        sets << QLatin1String(column) + QLatin1Char('=') + number(wholeAmount(value));
    sets << QStringLiteral("FD_DanPingXiShu=") + number(cents(danPingXiShu)) << QStringLiteral("FD_JieJiuJia=") + number(jieJiuJia)
         << QStringLiteral("FD_NetPrice=") + number(cents(netPrice)) << QStringLiteral("FD_FreePrice=") + number(cents(freePrice));
    return QStringLiteral("Update Food Set %1 Where FD_No=%2").arg(sets.join(QLatin1Char(',')), db::sqlQuote(foodNo));
}

QString specialRuleRefusal(const QTime &begin, const QTime &end, bool specialDay, const QDate &beginDate, const QDate &endDate)
{
    if (specialDay) {
        if (!beginDate.isValid())
            return QStringLiteral("请输入特殊日期的开始日期!");
        if (!endDate.isValid())
            return QStringLiteral("请输入特殊日期的结束日期!");
        if (endDate < beginDate)
            return QStringLiteral("特殊结束日期不能早于特殊开始日期!");
    }
    if (!begin.isValid() || !end.isValid())
        return QStringLiteral("请输入开始时段和结束时段!");
    if (end < begin)
        return QStringLiteral("结束时段不能早于开始时段;跨零点的时段请分成两条规则,例如12:00:00--23:59:59和00:00:00--02:00:00!");
    return {};
}

} // namespace commission
