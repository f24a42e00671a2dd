#include "gifts/GiftLineWriter.h"

#include "bills/BillCodes.h"
#include "bills/BillMoney.h"
#include "messages/SmsQueue.h"
#include "core/Money.h"
#include "core/TSysset.h"
#include "db/Command.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"

#include <cmath>

namespace {

// A single-precision rate as the decimal it stands for (four places), not its binary neighbour
// (0.8f is 0.800000011920929).
double decimal4(float value)
{
    return std::round(double(value) * 10000.0) / 10000.0;
}

} // namespace

GiftLineWriter::GiftLineWriter(TSysset &sysset, const GiftSaveInput &input, const GiftSaveFigures &figures, int inputGroupId)
    : m_sysset(sysset)
    , m_input(input)
    , m_figures(figures)
    , m_inputGroupId(inputGroupId)
{
}

void GiftLineWriter::write(const TFolioRec &line, int lineMoney, const GiftLineBooking &booking, const GiftLineLevel &level)
{
    insertFolioLine(line, booking, level);
    if (!m_notice.isEmpty())
        m_notice += u';';
    m_notice += QStringLiteral("项目:") + line.FoodName + QStringLiteral("数量:") + QString::number(line.Quantity);
    if (m_input.Mode == GiftMode::Manager) {
        addToManagerSums(lineMoney, booking);
        if (line.SendMsgWhenFree)
            queueMonitorMessages(line);
    } else {
        insertStoredWineRow(line, booking);
        BillMoney(m_sysset).UpdateClerkMonthFreeLimit(m_input.FreeClerkNo, m_figures.businessDateText());
    }
}

void GiftLineWriter::insertFolioLine(const TFolioRec &line, const GiftLineBooking &booking, const GiftLineLevel &level)
{
    const bool managerGift = m_input.Mode == GiftMode::Manager;
    db::Command command(&m_sysset.acOkSys);
    command.setCommandText(QStringLiteral(
        "Insert Into Folio (MT_ID,FD_No,F_FoodName,F_AddsName1,F_AddsName2,F_Flag,F_Price,F_Quantity,F_CanDiscount,F_DisRate,F_Monad,"
        "F_IfLowLimitRoomPrice,F_IfPack,F_IfPackChild,F_InputTime,F_InputClerk,F_InputClerkNo,F_InputLocate,F_PrinterNo,F_IfPrinted,F_IfTransed,"
        "F_ReceivedFlag,F_SettleFlag,F_GroupID,F_FreeType,F_FreeClerkNo,F_FreeClerkName,F_FreeLevelID,F_FreeLevelSetID,F_Note,F_PayWayName,"
        "F_AutoFreed,F_AutoFreeCount,F_ParentFoodNo,F_InputGroupID,F_InputGroupCount,F_LimitDisRate,F_BanCi,F_CancelCheckOutTimes,F_FreeGuanLianCunJiu) "
        "Values (:MT_ID,:FD_No,:F_FoodName,:F_AddsName1,:F_AddsName2,:F_Flag,:F_Price,:F_Quantity,:F_CanDiscount,:F_DisRate,:F_Monad,"
        ":F_IfLowLimitRoomPrice,:F_IfPack,:F_IfPackChild,:F_InputTime,:F_InputClerk,:F_InputClerkNo,:F_InputLocate,:F_PrinterNo,:F_IfPrinted,:F_IfTransed,"
        ":F_ReceivedFlag,:F_SettleFlag,:F_GroupID,:F_FreeType,:F_FreeClerkNo,:F_FreeClerkName,:F_FreeLevelID,:F_FreeLevelSetID,:F_Note,:F_PayWayName,"
        ":F_AutoFreed,:F_AutoFreeCount,:F_ParentFoodNo,:F_InputGroupID,:F_InputGroupCount,:F_LimitDisRate,:F_BanCi,:F_CancelCheckOutTimes,:F_FreeGuanLianCunJiu)"));
    const auto set = [&command](const char *name, const QVariant &value) { command.setParameter(QLatin1String(name), value); };
    set("MT_ID", m_input.MasterID);
    set("FD_No", line.FoodNo);
    set("F_FoodName", line.FoodName);
    set("F_AddsName1", line.AddsName1);
    set("F_AddsName2", line.AddsName2);
    set("F_Flag", QString(LineKind::Gift));
    set("F_Price", RoundToCent(line.Price));
    set("F_Quantity", line.Quantity);
    set("F_CanDiscount", 0);
    set("F_DisRate", 1);
    set("F_Monad", line.Monad);
    set("F_IfLowLimitRoomPrice", line.IfLowLimitPrice);
    set("F_IfPack", line.IfPack);
    set("F_IfPackChild", line.IfPackChild);
    set("F_InputTime", m_figures.ServerNow);
    set("F_InputClerk", m_sysset.OperatorName);
    set("F_InputClerkNo", m_sysset.OperatorNo);
    set("F_InputLocate", QStringLiteral("经理查询"));
    set("F_PrinterNo", line.PrinterNo);
    set("F_IfPrinted", 0);
    set("F_IfTransed", 0);
    set("F_ReceivedFlag", 0);
    set("F_SettleFlag", 0);
    set("F_GroupID", line.GroupID.trimmed().isEmpty() ? QVariant() : QVariant(line.GroupID.trimmed().toInt()));
    set("F_FreeType", managerGift ? GiftKind::Manager : GiftKind::StoredWine);
    set("F_FreeClerkNo", managerGift ? booking.GiftClerkNo : m_input.FreeClerkNo);
    set("F_FreeClerkName", managerGift ? booking.GiftClerkName : m_input.FreeClerkName);
    set("F_FreeLevelID", managerGift ? QVariant(level.LevelID) : QVariant());
    set("F_FreeLevelSetID", managerGift ? QVariant(level.LevelSetID) : QVariant());
    set("F_Note", managerGift ? m_input.FreeClerkName + QStringLiteral("赠送") : QStringLiteral("取存酒"));
    set("F_PayWayName", QStringLiteral("赠送"));
    set("F_AutoFreed", line.AutoFreed);
    set("F_AutoFreeCount", line.AutoFreeCount);
    set("F_ParentFoodNo", line.ParentFoodNo);
    set("F_InputGroupID", m_inputGroupId);
    set("F_InputGroupCount", m_figures.LineCount);
    set("F_LimitDisRate", decimal4(line.LimitDisRate));
    set("F_BanCi", int(m_sysset.ShiftNo));
    set("F_CancelCheckOutTimes", m_figures.CancelCheckOutTimes);
    set("F_FreeGuanLianCunJiu", booking.LinkedStoredWine ? 1 : 0);
    command.execute();
}

void GiftLineWriter::addToManagerSums(int lineMoney, const GiftLineBooking &booking)
{
    // Booked to the reservation salesman, the line adds to the salesman's sums. A sum never
    // set yet counts from 0.
    const QString amount = QString::number(lineMoney);
    db::Command command(&m_sysset.acOkSys);
    command.setCommandText(QStringLiteral(" Update Clerk Set C_DayFreeMoney=IsNull(C_DayFreeMoney,0) + ") + amount
                           + QStringLiteral(" ,C_MonthFreeMoney=IsNull(C_MonthFreeMoney,0) + ") + amount + QStringLiteral(" Where C_No=")
                           + db::sqlQuote(booking.GiftClerkNo));
    command.execute();
}

void GiftLineWriter::queueMonitorMessages(const TFolioRec &line)
{
    const QString text = QStringLiteral("包房:") + m_input.RoomNo + QStringLiteral(",赠送经理:") + m_input.FreeClerkName + QStringLiteral(",赠送项目:")
                         + line.FoodName + QStringLiteral(",赠送数量:") + QString::number(line.Quantity);
    for (const QString &mobile : MobileNumbersOf(m_sysset.WineGiftMonitorMobile))
        QueueSms(m_sysset.acOkSys, text, mobile, QString(), QString(), QString());
}

void GiftLineWriter::insertStoredWineRow(const TFolioRec &line, const GiftLineBooking &booking)
{
    const int freePrice = BillMoney(m_sysset).GetFoodFreePrice(line.FoodNo);
    db::Command command(&m_sysset.acOkSys);
    command.setCommandText(QStringLiteral("Insert Into ClerkAddFree  (C_No,CAF_Date,CAF_ZhangQi,CAF_FoodNo,CAF_Flag,CAF_Price,CAF_Quantity,CAF_CunJiuJinE,"
                                          "CAF_DateTime,CAF_OperaterClerk,CAF_Canceled) Values  (:C_No,:CAF_Date,:CAF_ZhangQi,:CAF_FoodNo,:CAF_Flag,:CAF_Price,"
                                          ":CAF_Quantity,:CAF_CunJiuJinE,:CAF_DateTime,:CAF_OperaterClerk,:CAF_Canceled)"));
    const auto set = [&command](const char *name, const QVariant &value) { command.setParameter(QLatin1String(name), value); };
    set("C_No", m_input.FreeClerkNo);
    set("CAF_Date", m_figures.businessDateText());
    set("CAF_ZhangQi", GiftAccountPeriod(m_figures.BusinessDate, m_sysset.GiftLimitResetDay));
    set("CAF_FoodNo", line.FoodNo);
    set("CAF_Flag", QStringLiteral("F"));
    set("CAF_Price", freePrice);
    set("CAF_Quantity", booking.LinkedStoredWine ? -line.Quantity : 0);
    set("CAF_CunJiuJinE", -line.Quantity * freePrice);
    set("CAF_DateTime", m_figures.ServerNow);
    set("CAF_OperaterClerk", m_sysset.OperatorName);
    set("CAF_Canceled", 0);
    command.execute();
}

void GiftLineWriter::queueEndNotice()
{
    if (m_notice.isEmpty())
        return;
    db::Dataset receivers(&m_sysset.acOkSys);
    receivers.open(QStringLiteral("Select DA.DA_ShouJiHao  From Clerk C INNER JOIN RS_DangAn DA ON C.C_No=DA.DA_ID  "
                                  "Where (IsNull(DA_ShouJiHao,'')<>'') And (C.C_ReceiveFreeMsg=1) "));
    const QString text = QStringLiteral("房台:") + m_input.RoomNo + u',' + m_figures.ServerNow.toString(QStringLiteral("yyyy-MM-dd hh:mm"))
                         + QStringLiteral(" 赠送:") + m_notice;
    for (receivers.first(); !receivers.eof(); receivers.next())
        QueueSms(m_sysset.acOkSys, text, receivers.fieldByName(QStringLiteral("DA_ShouJiHao")).asString().trimmed(), QString(), m_input.FreeClerkNo,
                 QString());
}
