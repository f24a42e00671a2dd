#include "membercards/FindVipfrm.h"

#include "authorisation/AuthorizeOperations.h"
#include "authorisation/frmSelectAuthorizeClerk.h"
#include "controls/GridEmptyText.h"
#include "controls/ResultGrid.h"
#include "core/MessageBox.h"
#include "core/ModalRunner.h"
#include "core/TSysset.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Choosing a card needs a manager's authorisation at this setting.
constexpr int kSelectNeedsAuthorisation = 2;
// At this authorisation mode the manager's box takes only the card reader.
constexpr int kCardOnlyAuthorizeMode = 1;

QLineEdit *searchEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QPushButton *button(const QString &caption, const char *name, QWidget *parent)
{
    auto *pushButton = new QPushButton(caption, parent);
    pushButton->setObjectName(QLatin1String(name));
    pushButton->setAutoDefault(false);
    return pushButton;
}

} // namespace

TfrmFindVip::TfrmFindVip(QWidget *parent)
    : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmFindVip"));
    setWindowTitle(QStringLiteral("会员查找"));

    qryFindVip = new db::Dataset(Sysset ? &Sysset->acOkSys : nullptr, this);
    edtGuestName = searchEdit("edtGuestName", this);
    edtCardNo = searchEdit("edtCardNo", this);
    edtMobileNo = searchEdit("edtMobileNo", this);
    grdFindVip = new controls::ResultGrid(this);
    grdFindVip->setObjectName(QStringLiteral("grdFindVip"));
    grdFindVip->setColumns({
        controls::GridColumn(QStringLiteral("VCM_GuestName"), QStringLiteral("姓名")).withWidth(120),
        controls::GridColumn(QStringLiteral("VCM_CardNo"), QStringLiteral("卡号")).withWidth(120),
        controls::GridColumn(QStringLiteral("VCM_MobileNo"), QStringLiteral("手机号")).withWidth(120),
        controls::GridColumn(QStringLiteral("VCM_EndDate"), QStringLiteral("失效日期"), QStringLiteral("yyyy-MM-dd"))
            .withWidth(100),
    });
    grdFindVip->setDataset(qryFindVip);
    emptyText = new controls::GridEmptyText(grdFindVip, QStringLiteral("无转并房记录"));
    btnQuery = button(QStringLiteral("&Q.查询"), "btnQuery", this);
    btnSelect = button(QStringLiteral("&O.确定"), "btnSelect", this);
    btnReturn = button(QStringLiteral("&C.取消"), "btnReturn", this);

    auto *search = new QFormLayout;
    search->addRow(new QLabel(QStringLiteral("*姓名*:"), this), edtGuestName);
    search->addRow(new QLabel(QStringLiteral("卡号:"), this), edtCardNo);
    search->addRow(new QLabel(QStringLiteral("手机号:"), this), edtMobileNo);
    auto *top = new QHBoxLayout;
    top->addLayout(search, 1);
    top->addWidget(btnQuery, 0, Qt::AlignBottom);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSelect);
    buttons->addWidget(btnReturn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdFindVip, 1);
    layout->addLayout(buttons);
    resize(560, 420);

    for (QLineEdit *edit : {edtGuestName, edtCardNo, edtMobileNo})
        edit->installEventFilter(this);
    connect(btnQuery, &QPushButton::clicked, this, &TfrmFindVip::btnQueryClick);
    connect(btnSelect, &QPushButton::clicked, this, &TfrmFindVip::btnSelectClick);
    connect(btnReturn, &QPushButton::clicked, this, &TfrmFindVip::btnReturnClick);
    connect(grdFindVip, &controls::ResultGrid::rowDoubleClicked, this, &TfrmFindVip::btnSelectClick);
}

QString TfrmFindVip::searchSql(const QString &guestName, const QString &cardNo, const QString &mobileNo)
{
    QStringList conditions;
    if (!guestName.trimmed().isEmpty())
        conditions << QStringLiteral("VCM_GuestName Like ") + db::sqlQuote(guestName + u'%');
    if (!cardNo.trimmed().isEmpty())
        conditions << QStringLiteral("VCM_CardNo =") + db::sqlQuote(cardNo);
    if (!mobileNo.trimmed().isEmpty())
        conditions << QStringLiteral("VCM_MobileNo =") + db::sqlQuote(mobileNo);
    if (conditions.isEmpty())
        return {};
    return QStringLiteral("Select VCM.* from VIPCardMaster VCM  Where ") + conditions.join(QStringLiteral(" And "))
           + QStringLiteral(" And VCM_IfWriteOff=0");
}

void TfrmFindVip::btnQueryClick()
{
    const QString sql = searchSql(edtGuestName->text(), edtCardNo->text(), edtMobileNo->text());
    if (sql.isEmpty())
        return;
    try {
        qryFindVip->open(sql);
    } catch (const db::DbError &e) {
        ShowMsg(e.message());
    }
}

void TfrmFindVip::btnSelectClick()
{
    if (!qryFindVip->isActive() || qryFindVip->isEmpty())
        return;
    if (Sysset && Sysset->CashierCanSelectVip == kSelectNeedsAuthorisation && !authorised())
        return;
    done(mrOk);
}

void TfrmFindVip::btnReturnClick()
{
    done(mrCancel);
}

bool TfrmFindVip::authorised()
{
    TfrmSelectAuthorizeClerk authorisation(this);
    authorisation.prepare(authorize_type::MemberWithoutCard, MasterID, RoomNo,
                          QStringLiteral(" 房台:") + RoomNo + u'[' + MasterID + u']' + QStringLiteral(" 会员卡号:")
                              + qryFindVip->fieldByName(QStringLiteral("VCM_CardNo")).asString(),
                          Sysset->AuthorizeMode == kCardOnlyAuthorizeMode);
    authorisation.btnSelect->hide();
    return RunModal(&authorisation) == mrOk;
}

bool TfrmFindVip::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == edtGuestName)
                edtCardNo->setFocus();
            else if (watched == edtCardNo)
                edtMobileNo->setFocus();
            else if (watched == edtMobileNo)
                btnQuery->setFocus();
            return true;
        }
    }
    return TouchDialog::eventFilter(watched, event);
}
