#include "pickers/frmSelectClerk.h"

#include "pickers/DepartmentTree.h"
#include "controls/DialogLayout.h"
#include "controls/PinyinKeyboard.h"
#include "pickers/StaffFilters.h"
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

constexpr int kDeepestStaffLevel = 5;

bool isEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QLineEdit *searchBox(const char *name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

TfrmSelectClerk::TfrmSelectClerk(QWidget *parent)
    : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectClerk"));
    setWindowTitle(QStringLiteral("选择员工"));

    qryClerk = new db::Dataset(Sysset ? &Sysset->acOkSys : nullptr, this);
    tvBuMen = new DepartmentTree(this);
    edtXingMingPinYin = searchBox("edtXingMingPinYin", this);
    edtYiMingPinYin = searchBox("edtYiMingPinYin", this);
    keyboard = new PinyinKeyboard(this);
    grdClerk = new controls::ResultGrid(this);
    grdClerk->setObjectName(QStringLiteral("grdClerk"));
    grdClerk->setColumns({
        controls::GridColumn(QStringLiteral("C_No"), QStringLiteral("员工编号")),
        controls::GridColumn(QStringLiteral("DA_XingMing"), QStringLiteral("姓名")),
        controls::GridColumn(QStringLiteral("Da_YiMing"), QStringLiteral("艺名")),
        controls::GridColumn(QStringLiteral("CG_Name"), QStringLiteral("部门")),
    });
    grdClerk->setDataset(qryClerk);
    btnOk = dialogButton(QStringLiteral("&O.选择"), "btnOk", this);
    btnCancel = dialogButton(QStringLiteral("&C.取消"), "btnCancel", this);

    auto *search = new QFormLayout;
    search->addRow(new QLabel(QStringLiteral("姓名拼音"), this), edtXingMingPinYin);
    search->addRow(new QLabel(QStringLiteral("艺名拼音"), this), edtYiMingPinYin);
    auto *right = new QVBoxLayout;
    right->addLayout(search);
    right->addWidget(keyboard);
    right->addWidget(grdClerk, 1);
    layOutTreePicker(this, tvBuMen, right, 2, buttonRow({btnOk, btnCancel}));
    resize(760, 520);

    tvBuMen->load(qryClerk->connection(), kDeepestStaffLevel, [](const TMyRec &record) { return record.BM_Name; });

    for (QObject *watched : {static_cast<QObject *>(edtXingMingPinYin), static_cast<QObject *>(edtYiMingPinYin),
                             static_cast<QObject *>(grdClerk->view())})
        watched->installEventFilter(this);
    connect(tvBuMen, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { departmentClicked(item); });
    connect(keyboard, &PinyinKeyboard::letterPressed, this, &TfrmSelectClerk::typeLetter);
    connect(keyboard, &PinyinKeyboard::deletePressed, this, &TfrmSelectClerk::deleteLetter);
    connect(grdClerk, &controls::ResultGrid::rowDoubleClicked, this, &TfrmSelectClerk::btnOkClick);
    connect(btnOk, &QPushButton::clicked, this, &TfrmSelectClerk::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSelectClerk::reject);
}

QString TfrmSelectClerk::clerkListSql(const QString &extraWhere)
{
    QString sql = QStringLiteral(
                      "Select DA.DA_ID,Da.DA_ID C_No,DA.DA_CardID,DA.DA_XingMing,DA.DA_XingMing C_Name,DA.Da_YiMing,"
                      "DA_XingMingPinYin,DA_YiMingPinYin,DA_BuMenBianHao,BM_Name CG_Name  from Clerk C,RS_DangAn DA,"
                      "RS_BuMen BM Where (BM.BM_No=DA.DA_BuMenBianHao)  And (DA.DA_ID=C.C_No)  And (DA_RenShiZhuangTai=")
                  + QString::number(0) + QStringLiteral(")");
    if (!extraWhere.isEmpty())
        sql += QStringLiteral("\r\n") + extraWhere;
    return sql;
}

void TfrmSelectClerk::LoadClerkList(const QString &ExtraWhere)
{
    qryClerk->close();
    qryClerk->setSql(clerkListSql(ExtraWhere));
    OpenQuerySafe(*qryClerk);
}

void TfrmSelectClerk::btnOkClick()
{
    if (!qryClerk->isActive() || qryClerk->currentIndex() < 0)
        return;
    done(mrOk);
}

bool TfrmSelectClerk::eventFilter(QObject *watched, QEvent *event)
{
    if (isEnter(event)) {
        if (watched == edtXingMingPinYin) {
            edtYiMingPinYin->setFocus();
            return true;
        }
        if (watched == edtYiMingPinYin) {
            grdClerk->view()->setFocus();
            return true;
        }
        if (watched == grdClerk->view()) {
            btnOkClick();
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease && (watched == edtXingMingPinYin || watched == edtYiMingPinYin)) {
        applyPinyinFilter();
    }
    return TouchDialog::eventFilter(watched, event);
}

void TfrmSelectClerk::departmentClicked(QTreeWidgetItem *item)
{
    const TMyRec *record = tvBuMen->record(item);
    if (!record)
        return;
    edtXingMingPinYin->clear();
    edtYiMingPinYin->clear();
    if (record->BM_No.isEmpty())
        qryClerk->clearFilter();
    else
        qryClerk->setFilter(staff_filters::department(record->BM_No));
}

void TfrmSelectClerk::applyPinyinFilter()
{
    const db::Dataset::FilterPredicate filter =
        staff_filters::pinyin(edtXingMingPinYin->text(), edtYiMingPinYin->text());
    if (filter)
        qryClerk->setFilter(filter);
    else
        qryClerk->clearFilter();
}

QLineEdit *TfrmSelectClerk::focusedSearchBox() const
{
    QWidget *focused = focusWidget();
    if (focused == edtXingMingPinYin || focused == edtYiMingPinYin)
        return static_cast<QLineEdit *>(focused);
    return nullptr;
}

void TfrmSelectClerk::typeLetter(QChar letter)
{
    if (QLineEdit *box = focusedSearchBox())
        box->setText(box->text() + letter);
    applyPinyinFilter();
}

void TfrmSelectClerk::deleteLetter()
{
    if (QLineEdit *box = focusedSearchBox())
        box->setText(box->text().chopped(qMin<qsizetype>(1, box->text().size())));
    applyPinyinFilter();
}
