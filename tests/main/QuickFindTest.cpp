#include "BoardFixture.h"

#include "core/ModalRunner.h"
#include "main/Mainfrm.h"
#include "board/QuickFindRoomfrm.h"
#include "board/RoomBoard.h"
#include "board/RoomStateGrid.h"
#include "support/MessageRecorder.h"

#include <QLineEdit>
#include <QSet>
#include <QTest>

namespace {

class QuickFindTest : public BoardFixture
{
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        addRooms(80);
        exec(QStringLiteral("Update OK_Room Set R_QuickFindNumer=Cast(R_OrderNum as varchar(10))"));
        exec(QStringLiteral("Update OK_Room Set R_QuickFindNumer='7' Where R_No='R030'"));
        refresh(1);
    }

    // Presses F3, types `number` and Enter (then Esc when the dialog is still open).
    int findWithF3(const QString &number)
    {
        int result = -1;
        ModalRunnerScope runner([&](QDialog *dialog) {
            auto *find = qobject_cast<TfrmQuickFindRoom *>(dialog);
            EXPECT_TRUE(find);
            find->edtRoomNo->setText(number);
            QTest::keyClick(find->edtRoomNo, Qt::Key_Return);
            if (find->result() != QDialog::Accepted)
                QTest::keyClick(find->edtRoomNo, Qt::Key_Escape);
            return result = find->result();
        });
        QTest::keyClick(mainWindow.get(), Qt::Key_F3);
        return result;
    }

    QPoint selected() const { return {board->grdRoomState()->selectedCol(), board->grdRoomState()->selectedRow()}; }
};

} // namespace

TEST_F(QuickFindTest, DialogFindsTheRoomByItsQuickFindNumber)
{
    TfrmQuickFindRoom dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("快速检索房台"));
    dialog.edtRoomNo->setText(QStringLiteral("12"));
    EXPECT_TRUE(dialog.edtRoomNoKeyDown(Qt::Key_Return));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.FoundRoomNo, QStringLiteral("R012"));
    EXPECT_EQ(dialog.property("FoundRoomNo").toString(), QStringLiteral("R012"));
}

TEST_F(QuickFindTest, UnknownBlankOrPaddedNumbersLeaveTheDialogOpen)
{
    TfrmQuickFindRoom dialog;
    MessageRecorder messages;
    for (const QString &typed : {QStringLiteral("999"), QStringLiteral("   "), QStringLiteral(" 12"), QStringLiteral("1'2")}) {
        dialog.setResult(-1);
        dialog.edtRoomNo->setText(typed);
        dialog.edtRoomNoKeyDown(Qt::Key_Enter);
        EXPECT_EQ(dialog.result(), -1) << qPrintable(typed);
    }
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_FALSE(dialog.edtRoomNoKeyDown(Qt::Key_5));
    EXPECT_TRUE(dialog.edtRoomNoKeyDown(Qt::Key_Escape));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(QuickFindTest, SeveralRoomsWithOneNumberGiveTheFirstRowFound)
{
    // The lookup has no order: which of the two rooms comes first is the database's choice, and
    // the dialog takes that row, not the last one.
    const db::ResultSet rows = connection.query(QStringLiteral("Select R.R_No From Ok_Room R  Where (R.R_QuickFindNumer='7')"));
    ASSERT_EQ(rows.rowCount(), 2);
    const QString first = rows.at(0, 0).toString();
    ASSERT_EQ(QSet<QString>({first, rows.at(1, 0).toString()}), QSet<QString>({QStringLiteral("R007"), QStringLiteral("R030")}));

    TfrmQuickFindRoom dialog;
    dialog.edtRoomNo->setText(QStringLiteral("7"));
    dialog.edtRoomNoKeyDown(Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.FoundRoomNo, first);
}

TEST_F(QuickFindTest, F3SelectsTheRoomsCellOnThePageShown)
{
    EXPECT_EQ(findWithF3(QStringLiteral("12")), int(QDialog::Accepted));
    EXPECT_EQ(selected(), QPoint(2, 1)); // the 12th cell of a 9-column page
    ASSERT_TRUE(board->grdRoomState()->selectedRoom());
    EXPECT_EQ(board->grdRoomState()->selectedRoom()->RoomNumber, QStringLiteral("R012"));

    // A room on another page selects nothing; the selection stays.
    EXPECT_EQ(findWithF3(QStringLiteral("75")), int(QDialog::Accepted));
    EXPECT_EQ(selected(), QPoint(2, 1));
    // No room: the dialog stays open until Esc.
    EXPECT_EQ(findWithF3(QStringLiteral("500")), int(QDialog::Rejected));
    EXPECT_EQ(selected(), QPoint(2, 1));
}
