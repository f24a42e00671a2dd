#include "membercards/VipGiftMoney.h"

#include "membercards/VipRowNumbers.h"
#include "core/SerialNumbers.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"

#include <cmath>

namespace {

// Amounts closer than half a cent are the same money.
constexpr double kCent = 0.005;

} // namespace

QString VipMoneyText(double amount)
{
    const double rounded = std::round(amount * 100.0) / 100.0;
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 2);
}

double VipCents(float amount)
{
    return std::round(double(amount) * 100.0) / 100.0;
}

std::optional<VipGiftMoney::Source> VipGiftMoney::spend(double amount, const QString &sysDate)
{
    const QString day = db::sqlQuote(sysDate);
    const db::ResultSet rows = m_connection.query(
        QStringLiteral("Select VCD_ID,VCD_KaZengBalance From VipCardDetail Where VCM_ID=%1 And VCD_IfWriteOff=0 And VCD_Flag='F' "
                       "And VCD_KaZengBeginDate<=%2 And VCD_KaZengEndDate>=%2 And VCD_KaZengBalance>0 Order By VCD_ID")
            .arg(QString::number(m_vipId), day));
    double held = 0;
    for (int row = 0; row < rows.rowCount(); ++row)
        held += rows.at(row, 1).toDouble();
    if (held + kCent < amount)
        return std::nullopt;

    Source source;
    double remaining = amount;
    for (int row = 0; row < rows.rowCount() && remaining > kCent; ++row) {
        const QString rowId = rows.at(row, 0).toString();
        const double gift = rows.at(row, 1).toDouble();
        if (gift + kCent >= remaining) {
            if (source.multId.isEmpty())
                source.singleId = rowId;
            m_connection.execute(QStringLiteral("Update VipCardDetail Set VCD_KaZengBalance=VCD_KaZengBalance-%1 Where VCD_ID=%2")
                                     .arg(VipMoneyText(remaining), rowId));
            if (!source.multId.isEmpty())
                appendGroupRecord(rowId, source.multId, remaining);
            remaining = 0;
            break;
        }
        if (source.multId.isEmpty())
            source.multId = QString::number(NextSerialNo(m_connection, QStringLiteral("KouKaZengMultDecID")));
        appendGroupRecord(rowId, source.multId, gift);
        remaining -= gift;
        m_connection.execute(QStringLiteral("Update VipCardDetail Set VCD_KaZengBalance=0 Where VCD_ID=%1").arg(rowId));
    }
    return source;
}

VipGiftMoney::Refund VipGiftMoney::giveBack(double amount, const Source &source)
{
    Refund refund;
    double back = amount;
    if (!source.singleId.isEmpty()) {
        addToGiftRow(source.singleId, VipMoneyText(back));
        refund.lastRowId = source.singleId;
        back = 0;
    }
    if (!source.multId.isEmpty() && back > kCent) {
        // Only the group records of this member's own gift rows count: a group number that
        // another card's records share cannot move money between cards.
        const db::ResultSet taken = m_connection.query(
            QStringLiteral("Select VCDMDKZ_VCD_ID,Sum(VCDMDKZ_JinE) as JinE From VIPCardDetail_MultDecKaZeng "
                           "Where VCDMDKZ_MultID=%1 And VCDMDKZ_VCD_ID in (Select VCD_ID From VIPCardDetail Where VCM_ID=%2 And VCD_Flag='F') "
                           "Group By VCDMDKZ_VCD_ID Having Sum(VCDMDKZ_JinE)>0 Order By VCDMDKZ_VCD_ID")
                .arg(db::sqlQuote(source.multId), QString::number(m_vipId)));
        for (int row = 0; row < taken.rowCount() && back > kCent; ++row) {
            const QString rowId = taken.at(row, 0).toString();
            const double jinE = std::round(taken.at(row, 1).toDouble() * 100.0) / 100.0;
            refund.lastRowId = rowId;
            // Compared in cents: a row is never given back more than the group took from it.
            if (jinE + kCent >= back) {
                addToGiftRow(rowId, VipMoneyText(back));
                appendGroupRecord(rowId, source.multId, -back);
                back = 0;
                break;
            }
            addToGiftRow(rowId, VipMoneyText(jinE));
            appendGroupRecord(rowId, source.multId, -jinE);
            back -= jinE;
        }
    }
    refund.remainder = back > kCent ? back : 0;
    return refund;
}

void VipGiftMoney::addToGiftRow(const QString &rowId, const QString &amountText)
{
    m_connection.execute(QStringLiteral("Update VIPCardDetail  Set VCD_KaZengBalance=VCD_KaZengBalance + %1 Where VCD_ID=%2 And VCM_ID=%3")
                             .arg(amountText, rowId, QString::number(m_vipId)));
}

void VipGiftMoney::appendGroupRecord(const QString &giftRowId, const QString &multId, double amount)
{
    db::Dataset record(&m_connection);
    record.open(QStringLiteral("select top 0 * from VIPCardDetail_MultDecKaZeng"));
    record.append();
    AssignNextColumnValue(QStringLiteral("VIPCardDetail_MultDecKaZeng"), QStringLiteral("VCDMDKZ_ID"), record);
    record.fieldByName(QStringLiteral("VCDMDKZ_VCD_ID")).setValue(giftRowId.toLongLong());
    record.fieldByName(QStringLiteral("VCDMDKZ_MultID")).setValue(multId);
    record.fieldByName(QStringLiteral("VCDMDKZ_JinE")).setValue(amount);
    record.post();
}
