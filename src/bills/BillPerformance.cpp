#include "bills/BillPerformance.h"

#include "bills/BillCodes.h"
#include "bills/BillTablePair.h"
#include "bills/CashCommissions.h"
#include "bills/FirstRow.h"
#include "controls/TakenWhole.h"
#include "core/Money.h"
#include "core/NumberUtils.h"
#include "core/TSysset.h"
#include "db/Command.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"
#include "db/TransactionScope.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// The card type's mode that counts a card payment by fixed ratios of its amount; every other
// mode counts the part paid from the card's own balance.
constexpr int RatioCommissionMode = 0;

// The card part of the commissionable payment, rounded half up; raised as the database errors
// the callers expect when it does not fit.
int roundedCardPart(double amount)
{
    try {
        return RoundHalfUp(amount);
    } catch (const std::range_error &) {
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("The card amount %1 does not fit a whole number").arg(amount));
    }
}

// The performance ratio as the bill stores it: performance over the commissioned consumption in
// single precision, cut to four decimals; 0 without commissioned consumption.
double performanceRatio(int performance, int commissioned)
{
    if (commissioned < 1)
        return 0;
    const float ratio = float(double(performance) / double(commissioned));
    return QString::number(double(ratio), 'f', 4).toDouble();
}

// Whether the parameter "服务费计提成" keeps the service money in the performance: its value
// read as a number is 1. A missing row or any other value deducts it.
bool serviceMoneyEarnsCommission(db::Connection &connection)
{
    const FirstRow parameter(connection, QStringLiteral("Select SP_Value From Ok_SysPara  Where SP_Name='服务费计提成'"));
    bool isNumber = false;
    const double value = parameter.text(QStringLiteral("SP_Value")).trimmed().toDouble(&isNumber);
    return isNumber && value == 1.0;
}

class PerformanceRecalc
{
public:
    PerformanceRecalc(db::Connection &connection, const QString &masterId, bool isHistory)
        : m_connection(connection)
        , m_command(&connection)
        , m_tables(isHistory)
        , m_bill(db::sqlQuote(masterId))
    {
    }

    void run()
    {
        const QString billCondition = QStringLiteral("(F.MT_ID=") + m_bill + u')';
        const QString payments = QStringLiteral(" And (F.F_Flag=") + db::sqlQuote(LineKind::Payment) + u')';

        // Costs at cost price of the items sold and of the items given.
        const FirstRow costs(m_connection,
                             QStringLiteral("Select Sum(Case When F_Flag=") + db::sqlQuote(LineKind::Item)
                                 + QStringLiteral(" then FD_NetPrice*F_Quantity else 0 end) NormalCosts,Sum(Case When F_Flag=")
                                 + db::sqlQuote(LineKind::Gift) + QStringLiteral(" then FD_NetPrice*F_Quantity else 0 end) FreeCosts  From ")
                                 + m_tables.folio + QStringLiteral(" F INNER JOIN Food FD ON F.FD_No=FD.FD_No  Where ") + billCondition
                                 + QStringLiteral(" And (F.F_FlowerFlag=0)"));
        const int normalCosts = controls::takenWhole(costs.real(QStringLiteral("NormalCosts")));
        const int freeCosts = controls::takenWhole(costs.real(QStringLiteral("FreeCosts")));

        recalcCardLines(billCondition + payments);

        const FirstRow cardTotals(m_connection, QStringLiteral("Select Sum(F_VIP_YeWuTiChengE) VIPYeWuTiChengE,Sum(F_VIP_YingYeShouRuE) VIPYingYeShouRuE,"
                                                               "Sum(F_VIPPayedOfZengSong) VIPPaydOfKaZeng  From ")
                                                    + m_tables.folio + QStringLiteral(" F  Where ") + billCondition + payments);
        m_command.setCommandText(QStringLiteral("Update %1 Set MT_VipPayedOfZengSong=%2,MT_VIP_YeWuTiChengE=%3,MT_VIP_YingYeShouRuE=%4 Where MT_ID=")
                                     .arg(m_tables.master)
                                     .arg(controls::takenWhole(cardTotals.real(QStringLiteral("VIPPaydOfKaZeng"))))
                                     .arg(controls::takenWhole(cardTotals.real(QStringLiteral("VIPYeWuTiChengE"))))
                                     .arg(controls::takenWhole(cardTotals.real(QStringLiteral("VIPYingYeShouRuE"))))
                                 + m_bill);
        m_command.execute();

        // The commissionable payment: the other ways at their commission share, taken whole, and
        // the card commission figures rounded half up.
        const QString cardWay = db::sqlQuote(PayWayNo::MemberCard);
        const FirstRow commissionable(m_connection,
                                      QStringLiteral("Select Sum(Case When F.FD_No<>") + cardWay
                                          + QStringLiteral(" then F_Price*PW_TiChengLv end) CashPart,Sum(Case When F.FD_No=") + cardWay
                                          + QStringLiteral(" then F_VIP_YeWuTiChengE end) CardPart  From ") + m_tables.folio
                                          + QStringLiteral(" F LEFT OUTER JOIN PayWay PW ON F.FD_No=PW.PW_No  Where ") + billCondition + payments
                                          + QStringLiteral(" And (F.F_FlowerFlag=0) And (F.F_CXMT_TiXianFlag=0)"));
        const int commissionablePayment = controls::takenWhole(commissionable.real(QStringLiteral("CashPart")))
                                          + roundedCardPart(commissionable.real(QStringLiteral("CardPart")));

        const FirstRow bill(m_connection, QStringLiteral("Select MT_PayedMoney,MT_ServiceMoney,MT_TeHuiFlag,R_TeHuiKouYeJiE  From ") + m_tables.master
                                              + QStringLiteral(" MT INNER JOIN OK_Room R ON MT.R_No=R.R_No  Where MT.MT_ID=") + m_bill);
        const int paid = controls::takenWhole(bill.real(QStringLiteral("MT_PayedMoney")));
        const int serviceMoney = serviceMoneyEarnsCommission(m_connection) ? 0 : controls::takenWhole(bill.real(QStringLiteral("MT_ServiceMoney")));
        const int specialOffer = bill.real(QStringLiteral("MT_TeHuiFlag")) > 0 ? controls::takenWhole(bill.real(QStringLiteral("R_TeHuiKouYeJiE"))) : 0;

        const QString value = BillMoneyRule::ItemValue;
        const FirstRow consumption(
            m_connection,
            QStringLiteral("Select Sum(Case When FD_CanReward=1 then %1 else 0 end) Commissioned,"
                           "Sum(F_DingFangXianChouE+F_CXMTDuoChouE+F_CXMTDanChouE+F_SaleXianChouE) CashCommissions,"
                           "Sum(Case When FD_CanReward=0 And FD_KeYongBuTiChengJieSuan=1 then %1 else 0 end) Coverable,"
                           "Sum(Case When FD_CanReward=0 And FD_KeYongBuTiChengJieSuan=0 then %1 else 0 end) Uncovered  From ")
                    .arg(value)
                + m_tables.folio + QStringLiteral(" F INNER JOIN Food FD ON F.FD_No=FD.FD_No  Where ") + billCondition
                + QStringLiteral(" And (F.F_Flag=") + db::sqlQuote(LineKind::Item) + QStringLiteral(") And (F.F_FlowerFlag=0) And (F.F_IfPackChild=0)"));
        const int commissioned = controls::takenWhole(consumption.real(QStringLiteral("Commissioned")));
        const int cashCommissions = controls::takenWhole(consumption.real(QStringLiteral("CashCommissions")));
        const int coverable = controls::takenWhole(consumption.real(QStringLiteral("Coverable")));
        const int uncovered = controls::takenWhole(consumption.real(QStringLiteral("Uncovered")));

        // What was paid beyond the commissionable payment covers the consumption that may be
        // paid without commission; the larger of the two is deducted.
        const qint64 performance = std::max<qint64>(0, qint64(paid) - cashCommissions - std::max<qint64>(qint64(paid) - commissionablePayment, coverable)
                                                           - uncovered - serviceMoney - specialOffer);

        m_command.setCommandText(
            QStringLiteral("Update %1 Set MT_ConsumeCosts=%2,MT_ClerkFreeCosts=%3,MT_Costs=%4,MT_BuTiChengXiaoFei=%5,"
                           "MT_BuDiXiaoE=case when MT_FoodMoneyInLowlimitAfterDis>=MT_LowLimitMoney then 0 else MT_LowLimitMoney-MT_FoodMoneyInLowlimitAfterDis end,"
                           "MT_TiChengJinE=case when MT_TiChengFlag=0 then 0 else %6 end,MT_TiChengRate=:MT_TiChengRate  Where (MT_ID=")
                .arg(m_tables.master)
                .arg(normalCosts)
                .arg(freeCosts)
                .arg(qint64(normalCosts) + freeCosts)
                .arg(coverable)
                .arg(performance)
            + m_bill + QStringLiteral(") And Exists (Select 1 From OK_Room R Where R.R_No=") + m_tables.master + QStringLiteral(".R_No)"));
        m_command.setParameter(QStringLiteral("MT_TiChengRate"), performanceRatio(int(performance), commissioned));
        m_command.execute();
        m_command.clearParameters();
    }

private:
    // The commission figures of each card payment line from its card's type; a line whose card
    // is not found, and a flower line, keeps its figures.
    void recalcCardLines(const QString &paymentCondition)
    {
        db::Dataset cardLines(&m_connection);
        cardLines.open(QStringLiteral("Select F_ID,F_VIPID,F_Price,F_VIPPayedOfZengSong,F_FlowerFlag  From ") + m_tables.folio
                       + QStringLiteral(" F  Where ") + paymentCondition + QStringLiteral(" And (Not ((F_VIPID Is Null) Or (F_VIPID='')))"));
        for (cardLines.first(); !cardLines.eof(); cardLines.next()) {
            if (cardLines.fieldByName(QStringLiteral("F_FlowerFlag")).asInteger() != 0)
                continue;
            const qint64 cardId = cardLines.fieldByName(QStringLiteral("F_VIPID")).value().toLongLong();
            const FirstRow type(m_connection, QStringLiteral("Select VCT_YeWuTiChengMode,VCT_YeWuTiChengBiLi,VCT_YingYeShouRuBiLi  From VipCardType VCT "
                                                             "INNER JOIN VIPCardMaster VCM ON VCT.VCT_No=VCM.VCT_No  Where (VCM.VCM_ID=")
                                                  + QString::number(cardId) + u')');
            if (!type.found())
                continue;
            const int mode = type.integer(QStringLiteral("VCT_YeWuTiChengMode"));
            const double commissionRatio = type.real(QStringLiteral("VCT_YeWuTiChengBiLi"));
            const double revenueRatio = type.real(QStringLiteral("VCT_YingYeShouRuBiLi"));
            const double price = cardLines.fieldByName(QStringLiteral("F_Price")).asFloat();
            double commission = price - cardLines.fieldByName(QStringLiteral("F_VIPPayedOfZengSong")).asFloat();
            double revenue = commission;
            if (mode == RatioCommissionMode) {
                commission = price * commissionRatio;
                revenue = price * revenueRatio;
            }
            m_command.setCommandText(QStringLiteral("Update ") + m_tables.folio
                                     + QStringLiteral(" Set F_VIP_YeWuTiChengMode=:Mode,F_VIP_YeWuTiChengBiLi=:CommissionRatio,"
                                                      "F_VIP_YingYeShouRuBiLi=:RevenueRatio,F_VIP_YeWuTiChengE=:Commission,"
                                                      "F_VIP_YingYeShouRuE=:Revenue Where F_ID=")
                                     + QString::number(cardLines.fieldByName(QStringLiteral("F_ID")).value().toLongLong()));
            m_command.setParameter(QStringLiteral("Mode"), mode);
            m_command.setParameter(QStringLiteral("CommissionRatio"), commissionRatio);
            m_command.setParameter(QStringLiteral("RevenueRatio"), revenueRatio);
            m_command.setParameter(QStringLiteral("Commission"), RoundToMoneyScale(commission));
            m_command.setParameter(QStringLiteral("Revenue"), RoundToMoneyScale(revenue));
            m_command.execute();
            m_command.clearParameters();
        }
    }

    db::Connection &m_connection;
    db::Command m_command;
    BillTablePair m_tables;
    QString m_bill;
};

} // namespace

void RecalcBillPerformance(db::Connection &connection, const QString &masterId, bool isHistory)
{
    db::TransactionScope transaction(connection);
    PerformanceRecalc(connection, masterId, isHistory).run();
    transaction.commit();
}

void RecalcBillPerformance(const QString &masterId, bool isHistory)
{
    RecalcBillPerformance(Sysset->acOkSys, masterId, isHistory);
}

void RecalcBillCommissionsAndPerformance(db::Connection &connection, const QString &masterId, bool isHistory)
{
    db::TransactionScope transaction(connection);
    db::Dataset groups(&connection);
    groups.open(QStringLiteral("Select DISTINCT F.F_InputGroupID  From  ") + BillTablePair(isHistory).folio + QStringLiteral(" F  Where (F.F_Flag=")
                + db::sqlQuote(LineKind::Item) + QStringLiteral(") And (F.MT_ID=") + db::sqlQuote(masterId) + u')');
    const db::Field group = groups.fieldByName(QStringLiteral("F_InputGroupID"));
    for (groups.first(); !groups.eof(); groups.next()) {
        // Lines entered without an order group are recomputed as a group of their own.
        const QString groupId = group.isNull() ? QString() : QString::number(group.value().toLongLong());
        RecalcInputGroupCashCommissions(connection, isHistory, masterId, groupId);
    }
    RecalcBillPerformance(connection, masterId, isHistory);
    transaction.commit();
}
