#include "pickers/StaffLookupBox.h"

#include "core/QueryHelpers.h"
#include "db/Dataset.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QToolButton>

namespace {

constexpr int kPinyinRole = Qt::UserRole;
constexpr int kRowRole = Qt::UserRole + 1;

} // namespace

StaffLookupBox::StaffLookupBox(QWidget *parent)
    : QWidget(parent)
{
    m_edit = new QLineEdit(this);
    m_button = new QToolButton(this);
    m_button->setText(QStringLiteral("..."));
    m_button->setFocusPolicy(Qt::NoFocus);
    m_list = new db::Dataset(nullptr, this);
    m_choices = new QStandardItemModel(this);
    m_completer = new QCompleter(m_choices, this);
    m_completer->setCompletionRole(kPinyinRole);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    m_edit->setCompleter(m_completer);
    setFocusProxy(m_edit);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);

    m_edit->installEventFilter(this);
    // The completer writes its own completion text into the box after it reports the row; the
    // name is shown once it has.
    connect(m_completer, qOverload<const QModelIndex &>(&QCompleter::activated), this,
            [this](const QModelIndex &index) { closeUp(index.data(kRowRole).toInt()); }, Qt::QueuedConnection);
    connect(m_button, &QToolButton::clicked, this, &StaffLookupBox::buttonClicked);
}

void StaffLookupBox::load(db::Connection *connection, const QString &sql)
{
    m_list->close();
    m_list->setConnection(connection);
    m_list->setSql(sql);
    OpenQuerySafe(*m_list);
    fillCompleter();
}

void StaffLookupBox::fillCompleter()
{
    m_choices->clear();
    if (!m_list->isActive())
        return;
    for (int row = 0; row < m_list->recordCount(); ++row) {
        const QString name = valueAt(row, QStringLiteral("DA_XingMing"));
        const QString pinyin = valueAt(row, QStringLiteral("DA_XingMingPinYin"));
        auto *item = new QStandardItem(pinyin + QStringLiteral("  ") + name);
        item->setData(pinyin, kPinyinRole);
        item->setData(row, kRowRole);
        m_choices->appendRow(item);
    }
}

QString StaffLookupBox::text() const
{
    return m_edit->text();
}

void StaffLookupBox::setText(const QString &text)
{
    m_edit->setText(text);
}

QString StaffLookupBox::valueAt(int row, const QString &field) const
{
    if (!m_list->isActive() || row < 0 || row >= m_list->recordCount())
        return {};
    const int column = m_list->fieldIndex(field);
    return column < 0 ? QString() : m_list->valueAt(row, column).toString();
}

int StaffLookupBox::rowOfName(const QString &name) const
{
    if (!m_list->isActive())
        return -1;
    for (int row = 0; row < m_list->recordCount(); ++row)
        if (valueAt(row, QStringLiteral("DA_XingMing")).compare(name, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

void StaffLookupBox::closeUp(int row)
{
    if (row >= 0)
        m_edit->setText(valueAt(row, QStringLiteral("DA_XingMing")));
    m_rowTaken = row >= 0;
    emit closedUp(row);
}

bool StaffLookupBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !m_completer->popup()->isVisible()) {
                // Enter with no row taken since the last typing closes up without one.
                if (!m_rowTaken)
                    closeUp(-1);
                emit entered();
                return true;
            }
            if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab)
                m_rowTaken = false;
        } else if (event->type() == QEvent::FocusOut
                   && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            emit left();
        }
    }
    return QWidget::eventFilter(watched, event);
}
