#include "pickers/frmSelectReserveClerk.h"

#include "pickers/DepartmentTree.h"
#include "controls/DialogLayout.h"
#include "controls/PinyinKeyboard.h"
#include "pickers/StaffFilters.h"
#include "controls/GridEmptyText.h"
#include "controls/ResultGrid.h"
#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "db/Dataset.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kDeepestClerkDepartmentLevel = 5;

} // namespace

TfrmSelectReserveClerk::TfrmSelectReserveClerk(QWidget *parent)
    : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectReserveClerk"));
    setWindowTitle(QStringLiteral("选择订房人"));

    qryReserveClerk = new db::Dataset(Sysset ? &Sysset->acOkSys : nullptr, this);
    tvBuMen = new DepartmentTree(this);
    edtInputCode = new QLineEdit(this);
    edtInputCode->setObjectName(QStringLiteral("edtInputCode"));
    keyboard = new PinyinKeyboard(this);
    grdReserveClerk = new controls::ResultGrid(this);
    grdReserveClerk->setObjectName(QStringLiteral("grdReserveClerk"));
    // The stage-name column shows DA_XingMing and the name column Da_YiMing, as the salesmen
    // are known on the floor by these captions.
    grdReserveClerk->setColumns({
        controls::GridColumn(QStringLiteral("DA_YuanGongBianHao"), QStringLiteral("员工号")).withWidth(70),
        controls::GridColumn(QStringLiteral("DA_XingMing"), QStringLiteral("艺名")).withWidth(90),
        controls::GridColumn(QStringLiteral("Da_YiMing"), QStringLiteral("姓名")).withWidth(90),
        controls::GridColumn(QStringLiteral("DA_XingMingPinYin"), QStringLiteral("拼音")).withWidth(70),
        controls::GridColumn(QStringLiteral("CG_Name"), QStringLiteral("部门/分组")).withWidth(110),
    });
    grdReserveClerk->setDataset(qryReserveClerk);
    emptyText = new controls::GridEmptyText(grdReserveClerk, QStringLiteral("无订房人"));
    btnOk = dialogButton(QStringLiteral("&O.选择"), "btnOk", this);
    btnCancel = dialogButton(QStringLiteral("&C.取消"), "btnCancel", this);

    auto *search = new QFormLayout;
    search->addRow(new QLabel(QStringLiteral("姓名拼音"), this), edtInputCode);
    auto *right = new QVBoxLayout;
    right->addLayout(search);
    right->addWidget(keyboard);
    right->addWidget(grdReserveClerk, 1);
    layOutTreePicker(this, tvBuMen, right, 2, buttonRow({btnOk, btnCancel}));
    resize(760, 520);

    tvBuMen->load(qryReserveClerk->connection(), kDeepestClerkDepartmentLevel, [](const TMyRec &record) { return record.BM_Name; });
    if (QTreeWidgetItem *root = tvBuMen->topLevelItem(0))
        root->setText(0, QStringLiteral("全部订房人"));
    qryReserveClerk->setSql(reserveClerkListSql());
    OpenQuerySafe(*qryReserveClerk);

    edtInputCode->installEventFilter(this);
    grdReserveClerk->view()->installEventFilter(this);
    connect(tvBuMen, &QTreeWidget::itemClicked, this, &TfrmSelectReserveClerk::departmentClicked);
    connect(keyboard, &PinyinKeyboard::letterPressed, this, &TfrmSelectReserveClerk::typeLetter);
    connect(keyboard, &PinyinKeyboard::deletePressed, this, &TfrmSelectReserveClerk::deleteLetter);
    connect(grdReserveClerk, &controls::ResultGrid::rowDoubleClicked, this, &TfrmSelectReserveClerk::btnOkClick);
    connect(btnOk, &QPushButton::clicked, this, &TfrmSelectReserveClerk::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSelectReserveClerk::reject);
}

QString TfrmSelectReserveClerk::reserveClerkListSql()
{
    return QStringLiteral("Select Da.DA_ID C_No,DA.DA_XingMing C_Name,DA.DA_XingMing,DA.Da_YiMing,DA_XingMingPinYin,"
                          "DA_YiMingPinYin,DA_YuanGongBianHao,DA_BuMenBianHao,BM_Name CG_Name  from Clerk C,RS_DangAn DA,"
                          "RS_BuMen BM Where (BM.BM_No=DA.DA_BuMenBianHao)  And (DA.DA_ID=C.C_No) And (C.C_CanReserveRoom=1) "
                          "And (DA_RenShiZhuangTai=0)");
}

void TfrmSelectReserveClerk::btnOkClick()
{
    if (!qryReserveClerk->isActive() || qryReserveClerk->currentIndex() < 0)
        return;
    done(mrOk);
}

bool TfrmSelectReserveClerk::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == grdReserveClerk->view()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnOkClick();
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease && watched == edtInputCode) {
        applyPinyinFilter();
    }
    return TouchDialog::eventFilter(watched, event);
}

void TfrmSelectReserveClerk::departmentClicked(QTreeWidgetItem *item)
{
    const TMyRec *record = tvBuMen->record(item);
    if (!record)
        return;
    edtInputCode->clear();
    if (record->BM_No.isEmpty())
        qryReserveClerk->clearFilter();
    else
        qryReserveClerk->setFilter(staff_filters::department(record->BM_No));
}

void TfrmSelectReserveClerk::applyPinyinFilter()
{
    const db::Dataset::FilterPredicate filter = staff_filters::pinyin(edtInputCode->text(), QString());
    if (filter)
        qryReserveClerk->setFilter(filter);
    else
        qryReserveClerk->clearFilter();
}

void TfrmSelectReserveClerk::typeLetter(QChar letter)
{
    if (focusWidget() == edtInputCode)
        edtInputCode->setText(edtInputCode->text() + letter);
    applyPinyinFilter();
}

void TfrmSelectReserveClerk::deleteLetter()
{
    edtInputCode->setText(edtInputCode->text().chopped(qMin<qsizetype>(1, edtInputCode->text().size())));
    applyPinyinFilter();
}
