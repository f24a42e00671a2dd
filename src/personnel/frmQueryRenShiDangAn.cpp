#include "personnel/frmQueryRenShiDangAn.h"

#include "controls/DialogLayout.h"
#include "personnel/PersonnelFilePages.h"
#include "personnel/PersonnelLists.h"
#include "personnel/PersonnelStatistics.h"
#include "core/DateUtils.h"
#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "core/TextUtils.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmQueryRenShiDangAn::TfrmQueryRenShiDangAn(QWidget *parent)
    : TouchDialog(parent, true)
{
    setObjectName(QStringLiteral("frmQueryRenShiDangAn"));
    setWindowTitle(QStringLiteral("人事档案查询"));
    buildPages();
    loadLists();
}

TfrmQueryRenShiDangAn::~TfrmQueryRenShiDangAn() = default;

void TfrmQueryRenShiDangAn::buildPages()
{
    m_pages = std::make_unique<PersonnelFilePages>(this);
    pgcMain = m_pages->tabs();
    imgPhoto = m_pages->photoLabel();
    // Leaving the name box shows its pinyin initials beside it.
    if (auto *name = qobject_cast<QLineEdit *>(fieldWidget(QStringLiteral("DA_XingMing"))))
        connect(name, &QLineEdit::editingFinished, this, [this, name] {
            if (auto *pinyin = qobject_cast<QLineEdit *>(fieldWidget(QStringLiteral("DA_XingMingPinYin"))))
                pinyin->setText(GetPinyinInitials(name->text()));
        });

    tabStatistics = new PersonnelStatisticsTab(pgcMain);
    pgcMain->addTab(tabStatistics, QStringLiteral("出勤上台统计"));

    btnClose = dialogButton(QStringLiteral("&C.返回"), "btnClose", this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pgcMain, 1);
    layout->addLayout(buttonRow({btnClose}));
    pgcMain->setCurrentIndex(0);
    resize(980, 700);
    connect(btnClose, &QPushButton::clicked, this, &TfrmQueryRenShiDangAn::reject);
}

void TfrmQueryRenShiDangAn::loadLists()
{
    const personnel_lists::WidgetOf widgetOf = [this](const QString &column) { return fieldWidget(column); };
    QList<personnel_lists::ListStep> steps = personnel_lists::chainedLists(widgetOf);
    // The statistics tab's period (this month to today) comes after the hostess plans.
    steps.insert(6, [this] {
        const QDate today = QDate::currentDate();
        tabStatistics->setPeriod(FirstDayOfMonth(today), today);
        return true;
    });
    m_listsOpened = personnel_lists::runChain(steps);
    if (m_listsOpened == steps.size())
        personnel_lists::loadLookupLists(widgetOf);
}

QWidget *TfrmQueryRenShiDangAn::fieldWidget(const QString &column) const
{
    return m_pages->widget(column);
}

QString TfrmQueryRenShiDangAn::shownText(const QString &column) const
{
    return m_pages->shownText(column);
}

QImage TfrmQueryRenShiDangAn::photo() const
{
    return m_pages->photo();
}

void TfrmQueryRenShiDangAn::ShowDangAn(const QString &DA_ID)
{
    tabStatistics->setStaffId(DA_ID);
    db::Dataset file(Sysset ? &Sysset->acOkSys : nullptr);
    file.setSql(QStringLiteral("Select * from RS_DangAn Where DA_ID=") + db::sqlQuote(DA_ID));
    const bool found = OpenQuerySafe(file) && !file.isEmpty();
    m_pages->showFile(found ? &file : nullptr);
}
