/*
 * Shows one stored-wine card in a dialog, filled from two queries: one for the header and one for
 * the lines. The constructor builds the widgets empty and binds the grid to qryLines.
 * ShowStoredWineCard then copies the header into the edits as text, lets showState set the pairs
 * that depend on the card's state, and opens qryLines for the grid. Its result must be checked
 * before the dialog is run, which openStoredWineCard does.
 */
#include "storedwine/SmallStoreWineViewfrm.h"

#include "controls/ResultGrid.h"
#include "core/MessageBox.h"
#include "core/ModalRunner.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"
#include "storedwine/StoredWineFilters.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The edit is disabled rather than set read-only, so it takes no focus and its text cannot be
// selected either. `parent` owns it.
QLineEdit *readOnlyEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setEnabled(false);
    return edit;
}

} // namespace

TfrmSmallStoreWineView::TfrmSmallStoreWineView(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSmallStoreWineView"));
    setWindowTitle(QStringLiteral("存酒单查看"));

    auto *card = new QGroupBox(this);
    auto *fields = new QGridLayout(card);
    int row = 0;
    int column = 0;
    // Label and edit pairs, three to a row.
    const auto place = [&](const QString &caption, QWidget *widget) {
        auto *label = new QLabel(caption, card);
        label->setBuddy(widget);
        // Each pair takes two grid columns, label then edit: the third pair, with column 2, lands
        // in grid columns 4 and 5, and the counter then wraps to the next row.
        fields->addWidget(label, row, column * 2, Qt::AlignRight);
        fields->addWidget(widget, row, column * 2 + 1);
        if (++column == 3) {
            column = 0;
            ++row;
        }
        // The state pairs keep this label, because their captions change with the card.
        return label;
    };
    // Moves on only when the current row has something in it. place() already advances after a
    // third pair, so an unconditional step would leave a row number unused.
    const auto newRow = [&] {
        if (column != 0) {
            column = 0;
            ++row;
        }
    };
    edtNo = readOnlyEdit(card, "edtNo");
    edtGuestName = readOnlyEdit(card, "edtGuestName");
    edtTelNo = readOnlyEdit(card, "edtTelNo");
    edtVipCardNo = readOnlyEdit(card, "edtVipCardNo");
    edtStoreType = readOnlyEdit(card, "edtStoreType");
    edtStoreClerk = readOnlyEdit(card, "edtStoreClerk");
    edtRoomNo = readOnlyEdit(card, "edtRoomNo");
    place(QStringLiteral("酒卡号:"), edtNo);
    place(QStringLiteral("存酒人:"), edtGuestName);
    place(QStringLiteral("联系电话:"), edtTelNo);
    place(QStringLiteral("会员卡号:"), edtVipCardNo);
    place(QStringLiteral("存酒单分类:"), edtStoreType);
    place(QStringLiteral("存酒员工:"), edtStoreClerk);
    place(QStringLiteral("房台号:"), edtRoomNo);

    chkBefore7 = new QCheckBox(QStringLiteral("前7天短信提醒"), card);
    chkBefore3 = new QCheckBox(QStringLiteral("前3天短信提醒"), card);
    for (QCheckBox *box : {chkBefore7, chkBefore3})
        box->setEnabled(false);
    // place() takes a single widget, so the two boxes are wrapped in one to share a cell. The zero
    // margins keep them in line with the neighbouring edits.
    auto *reminders = new QWidget(card);
    auto *reminderRow = new QHBoxLayout(reminders);
    reminderRow->setContentsMargins(0, 0, 0, 0);
    reminderRow->addWidget(chkBefore7);
    reminderRow->addWidget(chkBefore3);
    place(QString(), reminders);

    edtHintBegin = readOnlyEdit(card, "edtHintBegin");
    edtHintEnd = readOnlyEdit(card, "edtHintEnd");
    auto *hours = new QWidget(card);
    auto *hourRow = new QHBoxLayout(hours);
    hourRow->setContentsMargins(0, 0, 0, 0);
    hourRow->addWidget(edtHintBegin);
    hourRow->addWidget(new QLabel(QStringLiteral("至"), hours));
    hourRow->addWidget(edtHintEnd);
    place(QStringLiteral("短信提醒时间:"), hours);
    // Nine pairs are placed by now, so the counter already stands at the start of row 3 and
    // nothing moves. The call keeps the note at the left edge if pairs are added or removed above.
    newRow();

    edtStoreNote = readOnlyEdit(card, "edtStoreNote");
    edtInputClerk = readOnlyEdit(card, "edtInputClerk");
    edtResumeOperater = readOnlyEdit(card, "edtResumeOperater");
    edtState = readOnlyEdit(card, "edtState");
    place(QStringLiteral("存酒备注:"), edtStoreNote);
    place(QStringLiteral("存酒操作:"), edtInputClerk);
    place(QStringLiteral("取酒操作:"), edtResumeOperater);
    place(QStringLiteral("状态:"), edtState);
    for (int i = 0; i < 4; ++i) {
        edtStateField[i] = readOnlyEdit(card, "edtStateField");
        // Replaces the shared name given on creation, so the four edits are told apart as
        // edtStateField0 to edtStateField3.
        edtStateField[i]->setObjectName(QStringLiteral("edtStateField%1").arg(i));
        lblState[i] = place(QString(), edtStateField[i]);
    }
    // No card is read yet, so all four pairs start hidden.
    showState({}, {});
    // The edits sit in the odd grid columns; only these stretch, and the labels keep their natural
    // width.
    for (int editColumn : {1, 3, 5})
        fields->setColumnStretch(editColumn, 1);

    // Without Sysset the dialog can still be built, with a null connection. ShowStoredWineCard
    // takes its connection from this dataset, so both queries use the same one.
    qryLines = new db::Dataset(Sysset ? &Sysset->acOkSys : nullptr, this);
    grdLines = new controls::ResultGrid(this);
    grdLines->setObjectName(QStringLiteral("grdLines"));
    grdLines->setColumns({
        controls::GridColumn(QStringLiteral("FD_Name"), QStringLiteral("存酒名称")).withWidth(160),
        controls::GridColumn(QStringLiteral("OpenFlag"), QStringLiteral("开/整")).withWidth(50),
        controls::GridColumn(QStringLiteral("SW_Quantity"), QStringLiteral("存量"), QStringLiteral("0.##")).withWidth(60),
        controls::GridColumn(QStringLiteral("SW_SpareQuantity"), QStringLiteral("余量"), QStringLiteral("0.##")).withWidth(60),
        controls::GridColumn(QStringLiteral("SW_EndDate"), QStringLiteral("到期日期"), QStringLiteral("yyyy-MM-dd")).withWidth(90),
    });
    grdLines->setDataset(qryLines);

    btnClose = new QPushButton(QStringLiteral("返回(&C)"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // Push buttons in a QDialog are auto-default, so without this Enter could press the button and
    // close the viewer.
    btnClose->setAutoDefault(false);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(card);
    layout->addWidget(grdLines, 1);
    layout->addLayout(buttons);
    resize(760, 520);
}

// SWM.* supplies the header columns that ShowStoredWineCard reads by name; a column renamed in the
// table must be renamed there too.
QString TfrmSmallStoreWineView::cardSql(const QString &cardNo)
{
    // A card whose type row is gone still shows its header, with no type name.
    return QStringLiteral("Select SWM.*, SWT.SWT_Name From StoredWineMain SWM "
                          "Left Outer Join StoreWineType SWT On SWM.SWM_StoreType=SWT.SWT_ID Where SWM.SWM_No=") +
           db::sqlQuote(cardNo);
}

QString TfrmSmallStoreWineView::linesSql(const QString &cardNo)
{
    // The inner join drops a line whose drink has no Food row. No condition on the cancelled flag
    // is added, and SW_ID gives the lines a fixed order. The alias OpenFlag must match the grid
    // column of that name.
    return QStringLiteral("Select SW.*, FD.FD_Name, ") + storedwine::bottleWordSql() +
           QStringLiteral(" As OpenFlag From StoredWine SW Inner Join Food FD On SW.FD_No=FD.FD_No Where SW.SWM_No=") +
           db::sqlQuote(cardNo) + QStringLiteral(" Order By SW.SW_ID");
}

// The lines are queried only once the card row is found. The edits are filled along the way, so a
// failure in the lines query returns false with the header already changed.
bool TfrmSmallStoreWineView::ShowStoredWineCard(const QString &cardNo)
{
    // Needed only during this call, since the edits hold their own text; qryLines must outlive it
    // because the grid is bound to it.
    db::Dataset card(qryLines->connection());
    try {
        card.open(cardSql(cardNo));
        if (card.isEmpty()) {
            ShowMsg(QStringLiteral("存酒单%1不存在,可能已被删除!").arg(cardNo));
            return false;
        }
        const auto text = [&card](const char *field) { return card.fieldByName(QString::fromLatin1(field)).asString(); };
        edtNo->setText(text("SWM_No"));
        edtGuestName->setText(text("SWM_GuestName"));
        edtTelNo->setText(text("SWM_TelNo"));
        edtVipCardNo->setText(text("SWM_VipCardNo"));
        edtStoreType->setText(text("SWT_Name"));
        edtStoreClerk->setText(text("SWM_StoreClerk"));
        edtRoomNo->setText(text("SWM_StoreRoomNo"));
        chkBefore7->setChecked(card.fieldByName(QStringLiteral("SWM_ReceiveHintMsgBeforeDays7")).asInteger() != 0);
        chkBefore3->setChecked(card.fieldByName(QStringLiteral("SWM_ReceiveHintMsgBeforeDays3")).asInteger() != 0);
        // The hours are shown as plain whole numbers: a stored 9 appears as "9", not "09:00".
        edtHintBegin->setText(QString::number(card.fieldByName(QStringLiteral("SWM_ReceiveHintBeginTime")).asInteger()));
        edtHintEnd->setText(QString::number(card.fieldByName(QStringLiteral("SWM_ReceiveHintEndTime")).asInteger()));
        edtStoreNote->setText(text("SWM_StoreNote"));
        edtInputClerk->setText(text("SWM_InputClerk"));
        edtResumeOperater->setText(text("SWM_ResumeOperater"));
        // A NULL date gives empty text instead of being formatted as a date.
        const auto when = [&card](const char *field, const QString &format) {
            const db::Field value = card.fieldByName(QString::fromLatin1(field));
            return value.isNull() ? QString() : value.asDateTime().toString(format);
        };
        // Cancellation is tested first, so a card with both flags at 1 shows as cancelled and its
        // taking is not shown.
        if (card.fieldByName(QStringLiteral("SWM_IfWriteOff")).asInteger() == 1) {
            edtState->setText(QStringLiteral("取消"));
            showState({QStringLiteral("取消人:"), QStringLiteral("取消时间:")},
                      {text("SWM_WriteOffClerk"), when("SWM_WriteOffDateTime", QStringLiteral("yyyy-MM-dd hh:mm"))});
        } else if (card.fieldByName(QStringLiteral("SWM_Resumed")).asInteger() == 1) {
            edtState->setText(QStringLiteral("已取"));
            showState({QStringLiteral("取酒人:"), QStringLiteral("取酒房台:"), QStringLiteral("取酒时间:"), QStringLiteral("取酒备注:")},
                      {text("SWM_ResumeClerk"), text("SWM_ResumeRoomNo"), when("SWM_ResumeDateTime", QStringLiteral("yyyy-MM-dd")),
                       text("SWM_ResumeNote")});
        } else {
            edtState->setText(QStringLiteral("未取"));
            // Clears pairs that an earlier card may have left visible in the same dialog.
            showState({}, {});
        }
        // The dataset is reused on each call, so the previous card's lines are closed before the
        // new statement opens.
        qryLines->close();
        qryLines->open(linesSql(cardNo));
    } catch (const db::DbError &error) {
        // Only database errors are turned into a message and false; other exceptions pass through
        // to the caller.
        ShowExceptionMessage(error);
        return false;
    }
    return true;
}

// Captions and values are paired by position, and the number of captions decides what is visible.
// With two captions, pairs 0 and 1 show while 2 and 3 are emptied and hidden. A missing value
// gives an empty edit, and entries beyond the fourth are ignored.
void TfrmSmallStoreWineView::showState(const QStringList &captions, const QStringList &values)
{
    for (int i = 0; i < 4; ++i) {
        const bool used = i < captions.size();
        lblState[i]->setText(used ? captions[i] : QString());
        edtStateField[i]->setText(used ? values.value(i) : QString());
        lblState[i]->setVisible(used);
        edtStateField[i]->setVisible(used);
    }
}

// On false nothing more needs saying here, as ShowStoredWineCard has already put up its message.
// The viewer is a local object and is gone when this function returns.
void openStoredWineCard(QWidget *owner, const QString &cardNo)
{
    TfrmSmallStoreWineView viewer(owner);
    if (viewer.ShowStoredWineCard(cardNo))
        RunModal(&viewer);
}
