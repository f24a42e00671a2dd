#include "membercards/VipPoints.h"

#include "membercards/VipBalances.h"
#include "membercards/VipRowNumbers.h"
#include "core/ErrorFiles.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"
#include "db/TransactionScope.h"

#include <cmath>
#include <functional>

namespace {

int columnOf(const db::ResultSet &rs, const QString &name)
{
    for (int column = 0; column < rs.columnCount(); ++column) {
        if (rs.fields.at(column).name.compare(name, Qt::CaseInsensitive) == 0)
            return column;
    }
    throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Field '%1' not found").arg(name));
}

QVariant valueOf(const db::ResultSet &rs, const QString &name)
{
    return rs.at(0, columnOf(rs, name));
}

// Money read as a whole number: halves to the even neighbour.
int wholeMoney(const QVariant &value)
{
    return int(std::nearbyint(value.toDouble()));
}

// A notice that fails after the credit is committed is written to the day's error file.
void sendNotice(const QString &what, const std::function<void()> &notice)
{
    try {
        notice();
    } catch (const db::DbError &e) {
        AppendDailyErrorLine(what, e.message());
    }
}

} // namespace

QString VipPointsEndDate(const QDate &businessDate, int validYears, int clearMode)
{
    if (validYears == 0)
        return QStringLiteral("9999-12-31");
    // QDate::addYears moves 29 February to 28 February in a year without it.
    QDate end = businessDate.addYears(validYears);
    if (clearMode == 0)
        end = QDate(end.year(), 12, 31);
    return end.toString(QStringLiteral("yyyy-MM-dd"));
}

void VipPoints::AccruePointsForBill(const QString &masterId, const QString &vipId, int amount)
{
    bool numeric = false;
    const qint64 card = vipId.trimmed().toLongLong(&numeric);
    if (!numeric)
        return;
    const db::ResultSet bill = m_connection.query(
        QStringLiteral("Select M.R_No, M.MT_VIPID, M.MT_WillPayRoomMoney, M.MT_RoomMoneyNotJiFen, M.MT_TiChengJinE, R.R_RoomType "
                       "From Master M, Ok_Room R Where M.R_No=R.R_No And M.MT_ID=%1")
            .arg(db::sqlQuote(masterId)));
    if (bill.rowCount() == 0)
        return;
    const db::ResultSet type = m_connection.query(
        QStringLiteral("Select VCT.*, VCM.VCM_CardNo, VCM.VCM_JiFenLeiJiDao_VCMID, VCM.VCM_DX_XiaoFeiTongZhi, VCM.VCM_MobileNo "
                       "From VIPCardMaster VCM, VipCardType VCT Where VCM.VCT_No=VCT.VCT_No And VCM.VCM_ID=%1")
            .arg(card));
    if (type.rowCount() == 0)
        return;

    const QString businessDate = VipBusinessDate(m_connection);
    const int moneyStep = valueOf(type, QStringLiteral("VCT_JF_XiaoFeiMan")).toInt();
    const int moneyPoints = valueOf(type, QStringLiteral("VCT_JF_XiaoFeiJiFen")).toInt();
    const int roomStep = valueOf(type, QStringLiteral("VCT_JF_FangFeiMan")).toInt();
    const int roomPoints = valueOf(type, QStringLiteral("VCT_JF_FangFeiJiFen")).toInt();

    int points = 0;
    QString note;
    if (moneyStep != 0) {
        // A refund gives money back; it earns no consumption points (never negative ones).
        points = (qMax(amount, 0) / moneyStep) * moneyPoints;
        note = QStringLiteral("消费满:(%1)积:(%2)分").arg(moneyStep).arg(moneyPoints);
    }
    if (roomStep != 0) {
        const int roomMoney = wholeMoney(bill.at(0, 2)) - wholeMoney(bill.at(0, 3));
        points += (roomMoney / roomStep) * roomPoints;
        note += (note.isEmpty() ? QString() : QStringLiteral(",")) + QStringLiteral("房费满:(%1)积:(%2)分").arg(roomStep).arg(roomPoints);
    }

    TVipJiFenRec rec;
    const QString gatheringCard = valueOf(type, QStringLiteral("VCM_JiFenLeiJiDao_VCMID")).toString();
    if (!gatheringCard.isEmpty() && gatheringCard != QStringLiteral("0")) {
        rec.VipID = gatheringCard;
        note += QStringLiteral("--由:") + valueOf(type, QStringLiteral("VCM_CardNo")).toString() + QStringLiteral("转入");
    } else {
        rec.VipID = QString::number(card);
    }
    rec.MasterID = masterId;
    rec.RoomNo = bill.at(0, 0).toString();
    rec.SysDate = businessDate;
    rec.DateTime = VipServerTime(m_connection).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    rec.Descript = QStringLiteral("积分增加--消费");
    rec.ClerkName = m_operatorName;
    rec.Note = note;
    rec.JiFen = points;
    rec.EndDate = VipPointsEndDate(QDate::fromString(businessDate, QStringLiteral("yyyy-MM-dd")),
                                   valueOf(type, QStringLiteral("VCT_JF_YouXiaoNian")).toInt(),
                                   valueOf(type, QStringLiteral("VCT_JF_QingLingMode")).toInt());
    rec.MobileNo = valueOf(type, QStringLiteral("VCM_MobileNo")).toString();
    rec.Location = QStringLiteral("收银");
    if (points > 0) {
        QString ignored;
        AddVipPoints(valueOf(type, QStringLiteral("VCM_DX_XiaoFeiTongZhi")).toBool(), ignored, rec);
    }
}

bool VipPoints::AddVipPoints(bool notify, QString &errMsg, const TVipJiFenRec &rec)
{
    int balance = 0;
    try {
        db::TransactionScope scope(m_connection);
        db::Dataset ledger(&m_connection);
        ledger.open(QStringLiteral("select top 0 * from VIP_JiFenDetail"));
        ledger.append();
        AssignNextColumnValue(QStringLiteral("VIP_JiFenDetail"), QStringLiteral("VJFD_ID"), ledger);
        ledger.fieldByName(QStringLiteral("VCM_ID")).setValue(rec.VipID.toLongLong());
        ledger.fieldByName(QStringLiteral("VJFD_Flag")).setValue(QStringLiteral("C"));
        ledger.fieldByName(QStringLiteral("VJFD_SysDate")).setValue(rec.SysDate);
        ledger.fieldByName(QStringLiteral("VJFD_DateTime")).setValue(rec.DateTime);
        ledger.fieldByName(QStringLiteral("VJFD_FolioMasterID")).setValue(rec.MasterID);
        ledger.fieldByName(QStringLiteral("VJFD_RoomNo")).setValue(rec.RoomNo);
        ledger.fieldByName(QStringLiteral("VJFD_Descript")).setValue(rec.Descript);
        ledger.fieldByName(QStringLiteral("VJFD_CRJiFen")).setValue(rec.JiFen);
        if (!rec.CRPayID.isEmpty())
            ledger.fieldByName(QStringLiteral("VJFD_CRPayID")).setValue(rec.CRPayID);
        ledger.fieldByName(QStringLiteral("VJFD_IfWriteOff")).setValue(0);
        ledger.fieldByName(QStringLiteral("VJFD_ClerkName")).setValue(rec.ClerkName);
        ledger.fieldByName(QStringLiteral("VJFD_EndDate")).setValue(rec.EndDate);
        ledger.fieldByName(QStringLiteral("VJFD_JiFenBalance")).setValue(rec.JiFen);
        ledger.fieldByName(QStringLiteral("VJFD_Note")).setValue(rec.Note);
        ledger.post();
        balance = GetVipPointsBalance(rec.VipID);
        AppendVipLog(m_connection, rec.VipID, QStringLiteral("积分增加"), rec.Note, rec.ClerkName, QString(), rec.DateTime,
                     rec.Location);

        if (VipNotices *notices = m_services.notices) {
            if (notify && !rec.MobileNo.isEmpty()) {
                scope.afterCommit([notices, rec, balance] {
                    sendNotice(QStringLiteral("AddVipPoints SMS Error:"),
                               [&] { notices->pointsSms(rec.MobileNo, rec.DateTime, rec.JiFen, balance); });
                });
            }
            scope.afterCommit([notices, rec, balance] {
                sendNotice(QStringLiteral("AddVipPoints WeChat Error:"), [&] {
                    notices->wxPoints(rec.VipID, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                                      QString::number(rec.JiFen), QString::number(balance), rec.Descript);
                });
            });
        }
        scope.commit();
        return true;
    } catch (const db::DbError &e) {
        errMsg = e.message();
        return false;
    }
}

int VipPoints::GetVipPointsBalance(const QString &vipId)
{
    bool numeric = false;
    const qint64 card = vipId.trimmed().toLongLong(&numeric);
    if (!numeric)
        return 0;
    const db::ResultSet rs = m_connection.query(
        QStringLiteral("Select IsNull(Sum(VJFD_JiFenBalance),0) as JiFen From VIP_JiFenDetail Where VCM_ID=%1 And VJFD_Flag='C' "
                       "And VJFD_IfWriteOff=0 And VJFD_EndDate>=%2")
            .arg(QString::number(card), db::sqlQuote(VipBusinessDate(m_connection))));
    return rs.rowCount() ? rs.at(0, 0).toInt() : 0;
}
