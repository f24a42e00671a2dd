#include "gifts/GiftSave.h"

#include "bills/BillCodes.h"
#include "bills/BillMoney.h"
#include "bills/FirstRow.h"
#include "gifts/GiftLineWriter.h"
#include "gifts/GiftRules.h"
#include "bills/MasterFoodMoney.h"
#include "bills/NextAutoSerialNo.h"
#include "core/NumberUtils.h"
#include "core/TSysset.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"
#include "db/WriteTransaction.h"

#include <stdexcept>

GiftSave::GiftSave(TSysset &sysset)
    : m_sysset(sysset)
{
}

GiftSaveOutcome GiftSave::save(const GiftSaveInput &input)
{
    GiftSaveOutcome outcome;
    if (input.Lines.isEmpty())
        return outcome;
    outcome.InputGroupID = NextAutoSerialNo(m_sysset.acOkSys, QStringLiteral("INPUTGROUPID"));
    try {
        // Begun before the first read, so the limits read are the limits written against: a
        // second station saving for the same manager or bill waits for this one.
        db::WriteTransaction transaction(m_sysset.acOkSys);
        lockBillAndManagers(input);
        outcome.Message = checkBillState(input);
        if (outcome.Message.isEmpty() && input.Mode == GiftMode::StoredWine)
            outcome.Message = checkStoredWineAllowance(input);
        if (outcome.Message.isEmpty())
            outcome.Message = saveLines(input, outcome.InputGroupID);
        if (!outcome.Message.isEmpty())
            return outcome; // the transaction rolls back as it goes
        RecalcMasterFoodMoney(m_sysset.acOkSys, input.MasterID);
        transaction.commit();
        outcome.Saved = true;
    } catch (const db::DbError &e) {
        // A lost connection says so in the cashier's words; a database refusal keeps its text.
        outcome.Message = e.isGeneralFailure() ? QStringLiteral("数据保存失败,请检查网络连接是否正常") : e.message();
    } catch (const std::range_error &e) {
        // A limit figure out of range (RoundHalfUp): nothing was kept.
        outcome.Message = QString::fromUtf8(e.what());
    }
    return outcome;
}

void GiftSave::lockBillAndManagers(const GiftSaveInput &input)
{
    // SQL Server's plain transaction locks nothing that is only read: the update locks, held to
    // the end, make a second station's save for the same bill or manager wait here, before it
    // reads a limit or a sum. The managers are locked in one statement, so in one order. The
    // embedded engine drops the hints; its write lock already serialises the save.
    db::Connection &connection = m_sysset.acOkSys;
    connection.query(QStringLiteral("Select MT_ID From Master with(UPDLOCK, HOLDLOCK) Where MT_ID=") + db::sqlQuote(input.MasterID));
    QString managers = db::sqlQuote(input.FreeClerkNo);
    // A line may be booked to the reservation salesman, whose sums it then adds to.
    if (!input.ReserveClerkNo.trimmed().isEmpty())
        managers += u',' + db::sqlQuote(input.ReserveClerkNo);
    connection.query(QStringLiteral("Select C_No From Clerk with(UPDLOCK, HOLDLOCK) Where C_No In (") + managers + u')');
}

QString GiftSave::checkBillState(const GiftSaveInput &input)
{
    const FirstRow bill(m_sysset.acOkSys,
                        QStringLiteral("Select MT_ID,MT_DisRate,MT_State,MT_LockFlag,MT_ReserveClerkNo,MT_ReserveClerk From Master  Where MT_ID=")
                            + db::sqlQuote(input.MasterID) + QStringLiteral(" And (MT_State=") + db::sqlQuote(BillState::Reserved)
                            + QStringLiteral("  Or MT_State=") + db::sqlQuote(BillState::InUse) + QStringLiteral(" Or MT_State=")
                            + db::sqlQuote(BillState::Settling) + u')');
    // A bill another station holds locked is refused like one that left "I": its lines may be
    // changing under it.
    if (bill.text(QStringLiteral("MT_State")).trimmed() != BillState::InUse || bill.integer(QStringLiteral("MT_LockFlag")) != 0)
        return QStringLiteral("该包厢的当前状态不是已开房,不允许赠送!");
    return {};
}

QString GiftSave::checkStoredWineAllowance(const GiftSaveInput &input)
{
    const int allowance = BillMoney(m_sysset).GetClerkStoredWineGift(input.FreeClerkNo);
    if (allowance < input.PanelMoney)
        return QStringLiteral("赠送酒水的金额:") + QString::number(input.PanelMoney) + QStringLiteral("大于存酒余额:") + QString::number(allowance) + u'!';
    return {};
}

QString GiftSave::saveLines(const GiftSaveInput &input, int inputGroupId)
{
    GiftSaveFigures figures = GiftSaveFigures::read(m_sysset, input);
    GiftRules rules(m_sysset, input, figures);
    GiftLineWriter writer(m_sysset, input, figures, inputGroupId);
    GiftLineBooking booking;
    GiftLineLevel level;
    for (const TFolioRec &line : input.Lines) {
        const int lineMoney = RoundHalfUp(double(line.Price) * line.Quantity);
        // A package component follows its package without rules, booked to the same manager.
        if (!line.IfPackChild) {
            booking = {};
            const QString failed = rules.check(line, lineMoney, booking);
            if (!failed.isEmpty())
                return failed;
        }
        rules.readLineLevel(booking.GiftClerkNo, line.FoodNo, level);
        writer.write(line, lineMoney, booking, level);
        figures.FreedMoney += lineMoney;
    }
    writer.queueEndNotice();
    return {};
}
