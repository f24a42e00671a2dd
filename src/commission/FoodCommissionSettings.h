#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace db {
class Dataset;
}

namespace commission {

// An amount typed into a whole-number edit as it is stored: rounded to the nearest whole
// number, halves to the even one (12.5 gives 12, 13.5 gives 14).
double wholeAmount(double typed);

// The commission settings of one item (the Food columns "菜品设置" edits), as shown or typed.
struct FoodCommissionSettings
{
    bool luoDanTiCheng = false; // FD_LuoDanTiCheng "服务员提成"
    double ldDfXf = 0;          // FD_TC_LD_DF_XF
    double ldDfHyf = 0;         // FD_TC_LD_DF_HYF
    double ldStXf = 0;          // FD_TC_LD_ST_XF
    double ldStHyf = 0;         // FD_TC_LD_ST_HYF
    double ccDfXf = 0;          // FD_TC_CC_DF_XF
    double ccDfHyf = 0;         // FD_TC_CC_DF_HYF
    double ccStXf = 0;          // FD_TC_CC_ST_XF
    double ccStHyf = 0;         // FD_TC_CC_ST_HYF
    bool canReward = false;     // FD_CanReward "业务提成:"
    double ywXf = 0;            // FD_TC_YW_XF
    double ywHyf = 0;           // FD_TC_YW_HYF
    double danPingXiShu = 0;    // FD_DanPingXiShu, two decimals
    bool xianChouGuoDiXiao = false; // FD_XianChouGuoDiXiao
    double dingFangXianChou = 0;    // FD_DingFangXianChouE
    double cxmtDuoChou = 0;         // FD_CXMTDuoChouE
    double cxmtDanChou = 0;         // FD_CXMTDanChouE
    double saleXianChou = 0;        // FD_SaleXianChouE
    double jieJiuJia = 0;           // FD_JieJiuJia, as entered
    double netPrice = 0;            // FD_NetPrice, two decimals
    double freePrice = 0;           // FD_FreePrice, two decimals

    // The settings of the item row current in `items`.
    static FoodCommissionSettings fromRow(const db::Dataset &items);
    // The update of item `foodNo`: whole-number amounts taken whole (halves to even), the
    // decimal ones to the cent, "借酒价" as entered.
    QString updateSql(const QString &foodNo) const;
};

// Why a special-time rule cannot be stored: a time window ending before it begins (a window
// across midnight takes two rules), or, for a special-date rule, a missing date or a date range
// ending before it begins. Empty when it can.
QString specialRuleRefusal(const QTime &begin, const QTime &end, bool specialDay, const QDate &beginDate, const QDate &endDate);

} // namespace commission
