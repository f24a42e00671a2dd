#include "membercards/VipGiftMoney.h"

#include "membercards/VipRowNumbers.h"
#include "core/Money.h"
#include "core/SerialNumbers.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"


QString VipMoneyText(double amount)
{
    return QString::number(RoundToCent(amount), 'f', 2);
}

std::optional<VipGiftMoney::Source> VipGiftMoney::spend(double amount, const QString &sysDate)
{
    const QString day = db::sqlQuote(sysDate);
    const db::ResultSet rows = m_connection.query(
        QStringLiteral("Select VCD_ID,VCD_KaZengBalance From VipCardDetail Where VCM_ID=%1 And VCD_IfWriteOff=0 And VCD_Flag='F' "
                       "And VCD_KaZengBeginDate<=%2 And VCD_KaZengEndDate>=%2 And VCD_KaZengBalance>0 Order By VCD_ID")
            .arg(QString::number(m_vipId), day));
    // Counted in whole cents, so that no sum of rows is short or over by binary noise.
    qint64 held = 0;
    for (int row = 0; row < rows.rowCount(); ++row)
        held += MoneyCents(rows.at(row, 1).toDouble());
    qint64 remaining = MoneyCents(amount);
    if (held < remaining)
        return std::nullopt;

    Source source;
    for (int row = 0; row < rows.rowCount() && remaining > 0; ++row) {
        const QString rowId = rows.at(row, 0).toString();
        const qint64 gift = MoneyCents(rows.at(row, 1).toDouble());
        if (gift >= remaining) {
            if (source.multId.isEmpty())
                source.singleId = rowId;
            m_connection.execute(QStringLiteral("Update VipCardDetail Set VCD_KaZengBalance=VCD_KaZengBalance-%1 Where VCD_ID=%2")
                                     .arg(VipMoneyText(remaining / 100.0), rowId));
            if (!source.multId.isEmpty())
                appendGroupRecord(rowId, source.multId, remaining / 100.0);
            remaining = 0;
            break;
        }
        if (source.multId.isEmpty())
            source.multId = QString::number(NextSerialNo(m_connection, QStringLiteral("KouKaZengMultDecID")));
        appendGroupRecord(rowId, source.multId, gift / 100.0);
        remaining -= gift;
        m_connection.execute(QStringLiteral("Update VipCardDetail Set VCD_KaZengBalance=0 Where VCD_ID=%1").arg(rowId));
    }
    return source;
}

VipGiftMoney::Refund VipGiftMoney::giveBack(double amount, const Source &source)
{
    Refund refund;
    qint64 back = MoneyCents(amount);
    if (!source.singleId.isEmpty()) {
        addToGiftRow(source.singleId, VipMoneyText(back / 100.0));
        refund.lastRowId = source.singleId;
        back = 0;
    }
    if (!source.multId.isEmpty() && back > 0) {
        // Only the group records of this member's own gift rows count: a group number that
        // another card's records share cannot move money between cards.
        const db::ResultSet taken = m_connection.query(
            QStringLiteral("Select VCDMDKZ_VCD_ID,Sum(VCDMDKZ_JinE) as JinE From VIPCardDetail_MultDecKaZeng "
                           "Where VCDMDKZ_MultID=%1 And VCDMDKZ_VCD_ID in (Select VCD_ID From VIPCardDetail Where VCM_ID=%2 And VCD_Flag='F') "
                           "Group By VCDMDKZ_VCD_ID Having Sum(VCDMDKZ_JinE)>0 Order By VCDMDKZ_VCD_ID")
                .arg(db::sqlQuote(source.multId), QString::number(m_vipId)));
        for (int row = 0; row < taken.rowCount() && back > 0; ++row) {
            const QString rowId = taken.at(row, 0).toString();
            const qint64 jinE = MoneyCents(taken.at(row, 1).toDouble());
            refund.lastRowId = rowId;
            // A row is never given back more than the group took from it.
            if (jinE >= back) {
                addToGiftRow(rowId, VipMoneyText(back / 100.0));
                appendGroupRecord(rowId, source.multId, -back / 100.0);
                back = 0;
                break;
            }
            addToGiftRow(rowId, VipMoneyText(jinE / 100.0));
            appendGroupRecord(rowId, source.multId, -jinE / 100.0);
            back -= jinE;
        }
    }
    refund.remainder = back > 0 ? back / 100.0 : 0;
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
