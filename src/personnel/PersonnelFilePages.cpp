#include "personnel/PersonnelFilePages.h"

#include "db/Dataset.h"
#include "personnel/PersonnelLists.h"
#include "personnel/StaffPhoto.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QTabWidget>

namespace {

constexpr QSize kFilePhotoSize(155, 220);
const QString kDefaultShiftColumn = QStringLiteral("DA_MoRenBanCi");

// A list box that reloads its entries each time the user opens it.
class ReloadingComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;
    std::function<void()> beforePopup;

    void showPopup() override
    {
        if (beforePopup)
            beforePopup();
        QComboBox::showPopup();
    }
};

// A page inside a frameless scroll area that scrolls only when the page does not fit.
QScrollArea *scrollingPage(QWidget *page)
{
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(page);
    return area;
}

} // namespace

PersonnelFilePages::PersonnelFilePages(QWidget *owner, const FieldFilter &shown)
    : m_tabs(new QTabWidget(owner))
{
    auto *basicPage = new QWidget(m_tabs);
    auto *otherPage = new QWidget(m_tabs);
    auto *basicGroup = new QGroupBox(QStringLiteral("基本信息"), basicPage);
    auto *marketingGroup = new QGroupBox(QStringLiteral("营销公关项目"), basicPage);
    auto *departmentGroup = new QGroupBox(QStringLiteral("部门及职务"), basicPage);
    m_forms[int(PersonnelFieldPage::Basic)] = new QFormLayout(basicGroup);
    m_forms[int(PersonnelFieldPage::Marketing)] = new QFormLayout(marketingGroup);
    m_forms[int(PersonnelFieldPage::Department)] = new QFormLayout(departmentGroup);
    m_forms[int(PersonnelFieldPage::Other)] = new QFormLayout(otherPage);

    m_photoLabel = new QLabel(basicPage);
    m_photoLabel->setObjectName(QStringLiteral("imgPhoto"));
    m_photoLabel->setFixedSize(kFilePhotoSize);
    m_photoLabel->setScaledContents(true); // stretched to the frame
    m_photoLabel->setFrameShape(QFrame::Box);

    QList<QWidget *> memos;
    for (const PersonnelField &field : PersonnelFields()) {
        if (shown && !shown(field))
            continue;
        QWidget *widget = nullptr;
        if (field.column == kDefaultShiftColumn) {
            auto *shifts = new ReloadingComboBox(owner);
            shifts->setObjectName(field.column);
            shifts->beforePopup = [this] { loadShiftsOfPlan(); };
            widget = shifts;
        } else {
            widget = personnel_field_widget::create(field, owner);
        }
        m_widgets.insert(field.column.toLower(), widget);
        m_fields.insert(field.column.toLower(), &field);
        m_shown << &field;
        if (field.kind == PersonnelFieldKind::Memo) {
            memos << widget;
            continue;
        }
        QFormLayout *form = m_forms.value(int(field.page));
        m_formOf.insert(field.column.toLower(), form);
        form->addRow(field.kind == PersonnelFieldKind::Check ? QString() : field.caption, widget);
    }

    auto *marketingRow = new QHBoxLayout;
    marketingRow->addWidget(marketingGroup, 1);
    marketingRow->addWidget(m_photoLabel, 0, Qt::AlignTop);
    auto *basicLayout = new QGridLayout(basicPage);
    basicLayout->addWidget(basicGroup, 0, 0, 2, 1);
    basicLayout->addLayout(marketingRow, 0, 1);
    basicLayout->addWidget(departmentGroup, 1, 1);
    m_tabs->addTab(scrollingPage(basicPage), QStringLiteral("基本信息"));
    m_tabs->addTab(scrollingPage(otherPage), QStringLiteral("其他信息"));
    for (QWidget *memo : memos)
        m_tabs->addTab(memo, field(memo->objectName())->caption);
}

QString PersonnelFilePages::shownText(const QString &column) const
{
    const QWidget *box = widget(column);
    const PersonnelField *shown = field(column);
    return box && shown ? personnel_field_widget::shownText(box, *shown) : QString();
}

void PersonnelFilePages::loadShiftsOfPlan()
{
    personnel_lists::loadShiftsOfPlan(qobject_cast<QComboBox *>(widget(QStringLiteral("DA_PaiBanFangAnID"))),
                                      qobject_cast<QComboBox *>(widget(kDefaultShiftColumn)));
}

void PersonnelFilePages::showField(const PersonnelField &field, const db::Dataset *file)
{
    const int column = file ? file->fieldIndex(field.column) : -1;
    if (column < 0)
        personnel_field_widget::clear(widget(field.column), field);
    else
        personnel_field_widget::show(widget(field.column), field, file->currentValue(column));
}

void PersonnelFilePages::showFile(const db::Dataset *file)
{
    const PersonnelField *shift = field(kDefaultShiftColumn);
    for (const PersonnelField *shown : std::as_const(m_shown)) {
        if (shown != shift)
            showField(*shown, file);
    }
    // The default shift is one of the chosen plan's shifts: they are loaded first.
    if (shift) {
        loadShiftsOfPlan();
        showField(*shift, file);
    }
    const int photoColumn = file ? file->fieldIndex(QStringLiteral("DA_Photo")) : -1;
    m_photo = DecodeStaffPhoto(photoColumn < 0 ? QVariant() : file->currentValue(photoColumn));
    if (m_photo.isNull())
        m_photoLabel->clear();
    else
        m_photoLabel->setPixmap(QPixmap::fromImage(m_photo));
}
