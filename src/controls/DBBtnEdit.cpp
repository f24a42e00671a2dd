#include "controls/DBBtnEdit.h"

#include "core/WindowRegistry.h"
#include "db/DatasetModel.h"
#include "db/FieldValue.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <initializer_list>

namespace {

bool isOneOf(int key, std::initializer_list<int> keys)
{
    for (int k : keys) {
        if (k == key)
            return true;
    }
    return false;
}

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Whether a text can stand for a value of a field of `type`: a number for a floating-point
// field, a whole number for an integer field, anything for the others.
bool isValueText(const QString &text, db::FieldType type)
{
    bool ok = true;
    if (type == db::FieldType::Float)
        text.toDouble(&ok);
    else if (type == db::FieldType::Integer)
        text.toInt(&ok);
    return ok;
}

} // namespace

TDBBtnEdit::TDBBtnEdit(QWidget *parent)
    : TCustomBtnEdit(parent)
{
    m_model = new db::DatasetModel(&m_query, this);
    m_grid = new TPopupDBGrid(this);
    m_grid->setModel(m_model);
    m_grid->hide();
    m_gridColor = m_grid->palette().color(QPalette::Base);
    setGlyph(style()->standardIcon(QStyle::SP_ArrowDown));

    connect(this, &TCustomBtnEdit::buttonClicked, this, [this] { guarded([this] { ToggleDropDown(); }); });
    // The list follows the query's current row, and a row picked in the list becomes current.
    connect(&m_query, &db::Dataset::currentChanged, m_grid, &TPopupDBGrid::showRow);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnWidths();
        m_grid->showRow(m_query.isActive() ? m_query.currentIndex() : -1);
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        if (current.isValid() && m_query.isActive() && m_query.currentIndex() != current.row())
            m_query.setCurrentIndex(current.row());
    });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            GridDblClick();
    });
}

TDBBtnEdit::~TDBBtnEdit()
{
    qApp->removeEventFilter(this);
    m_grid->setModel(nullptr);
    delete m_model;
    m_model = nullptr;
}

// --- The query ----------------------------------------------------------------------------------

void TDBBtnEdit::setConnection(db::Connection *connection)
{
    if (m_query.connection() != connection)
        m_query.setConnection(connection);
}

void TDBBtnEdit::setSql(const QStringList &lines)
{
    if (lines == m_sqlLines)
        return;
    CloseUp(false);
    closeQuery();
    m_sqlLines = lines;
    m_query.setSql(lines.join(u'\n'));
}

void TDBBtnEdit::setFilter(const db::Dataset::FilterPredicate &filter)
{
    m_filter = filter;
    applyFilter();
}

void TDBBtnEdit::setFiltered(bool filtered)
{
    if (filtered == m_filtered)
        return;
    m_filtered = filtered;
    applyFilter();
}

void TDBBtnEdit::applyFilter()
{
    if (m_filtered && m_filter)
        m_query.setFilter(m_filter);
    else if (m_query.isFiltered())
        m_query.clearFilter();
}

void TDBBtnEdit::openQuery()
{
    applyFilter();
    m_query.open();
    ResetFieldValues();
}

void TDBBtnEdit::closeQuery()
{
    if (!m_query.isActive())
        return;
    KeepFieldValues();
    m_query.close();
}

// --- The drop-down grid ---------------------------------------------------------------------------

void TDBBtnEdit::setGridColumns(const QList<TDBBtnEditColumn> &columns)
{
    m_gridColumns = columns;
    QList<db::DatasetColumn> shown;
    for (const TDBBtnEditColumn &c : columns) {
        db::DatasetColumn column(c.FieldName, c.Title);
        column.alignment = c.Alignment;
        shown << column;
    }
    m_model->setColumns(shown);
    applyColumnWidths();
}

void TDBBtnEdit::applyColumnWidths()
{
    for (int c = 0; c < m_gridColumns.size() && c < m_model->columnCount(); ++c)
        m_grid->setColumnWidth(c, m_gridColumns[c].Width);
}

void TDBBtnEdit::setGridOptions(PopupGridOptions options)
{
    if (options != m_grid->options())
        m_grid->setOptions(options);
}

QFont TDBBtnEdit::gridTitleFont() const
{
    return m_grid->horizontalHeader()->font();
}

void TDBBtnEdit::setGridTitleFont(const QFont &font)
{
    m_grid->horizontalHeader()->setFont(font);
}

QColor TDBBtnEdit::gridFixedColor() const
{
    return m_grid->horizontalHeader()->palette().color(QPalette::Button);
}

void TDBBtnEdit::setGridFixedColor(const QColor &color)
{
    if (color == gridFixedColor())
        return;
    for (QHeaderView *header : {m_grid->horizontalHeader(), m_grid->verticalHeader()}) {
        QPalette colours = header->palette();
        colours.setColor(QPalette::Button, color);
        header->setPalette(colours);
    }
}

// --- Operations -------------------------------------------------------------------------------

bool TDBBtnEdit::CanDropDown() const
{
    return !m_inputField.isEmpty() && !m_showField.isEmpty() && !m_keyField.isEmpty();
}

void TDBBtnEdit::SetKeyValue(const QVariant &value)
{
    CloseUp(false);
    // A key that names no row leaves the edit as it was: its text and the values of its row.
    const TFieldInfoList kept = m_fieldValues;
    if (!m_query.isActive())
        openQuery();
    if (m_query.locate(m_keyField, value, db::LocateOption::CaseInsensitive)) {
        setText(currentText(m_showField));
        closeQuery();
    } else {
        m_query.close();
        m_fieldValues = kept;
    }
}

TFieldRecObject *TDBBtnEdit::FieldRec(const QString &fieldName)
{
    const int index = m_fieldValues.IndexOf(fieldName);
    if (index < 0)
        return nullptr;
    const TFieldRec rec = m_fieldValues.Item(index);
    m_fieldRecObject.FieldName = rec.FieldName;
    m_fieldRecObject.Value = rec.Value;
    m_fieldRecObject.Type = rec.Type;
    return &m_fieldRecObject;
}

void TDBBtnEdit::DropDown()
{
    if (m_droppedDown || isReadOnly() || !isEnabled() || !CanDropDown())
        return;
    emit OnDropDown();
    m_grid->setFont(font());
    m_grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 4);
    if (!m_query.isActive())
        openQuery();
    QPalette colours = m_grid->palette();
    colours.setColor(QPalette::Base, m_gridColor);
    m_grid->setPalette(colours);
    placeGrid();
    // A dropped-down edit shows the mnemonic of the row it named, ready for typing.
    if (LocateShowText(text()))
        setText(currentText(m_inputField));
    m_grid->showRow(m_query.currentIndex());
    m_grid->show();
    m_grid->raise();
    m_droppedDown = true;
    qApp->installEventFilter(this);
}

void TDBBtnEdit::placeGrid()
{
    int columnsWidth = 0;
    for (int c = 0; c < m_model->columnCount(); ++c)
        columnsWidth += m_grid->columnWidth(c);
    const int frame = 2 * m_grid->frameWidth();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_grid);

    int width = m_grid->width();
    if (m_dropDownWidth > 0)
        width = m_dropDownWidth;
    else if (m_dropDownWidth == 0)
        width = this->width();
    else if (m_model->columnCount() > 0)
        width = frame + m_grid->indicatorWidth() + columnsWidth + scrollBar;

    const QPoint origin = mapToGlobal(QPoint(0, 0));
    const QRect screenRect = screen()->geometry();
    int left = origin.x();
    if (left + width > screenRect.right() + 1) {
        left = origin.x() + this->width() - width;
        if (left <= screenRect.left()) {
            left = origin.x();
            width = screenRect.right() + 1 - left;
        }
    }

    const bool both = width - frame - m_grid->indicatorWidth() < columnsWidth;
    m_grid->setScrollBars(both ? PopupScrollBars::Both : PopupScrollBars::Vertical);

    int height = m_grid->height();
    if (m_visibleRowCount > 0)
        height = frame + m_grid->titleHeight() + m_grid->rowHeight() * m_visibleRowCount + (both ? scrollBar : 0);

    int top = origin.y() + this->height();
    if (top + height > screenRect.bottom() + 1)
        top = origin.y() - height;
    m_grid->setGeometry(left, top, width, height);
}

void TDBBtnEdit::CloseUp(bool accept)
{
    if (!m_droppedDown)
        return;
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    m_grid->hide();
    m_droppedDown = false;
    qApp->removeEventFilter(this);
    if (accept) {
        setText(currentText(m_showField));
        KeepFieldValues();
        // The taken row stays the edit's choice when it is left, also when an earlier row has
        // the same name.
        m_enterText = text();
    }
    emit OnCloseUp();
}

void TDBBtnEdit::GridDblClick()
{
    CloseUp(true);
    m_enterText = text();
}

void TDBBtnEdit::ToggleDropDown()
{
    if (m_droppedDown)
        CloseUp(false);
    else
        DropDown();
}

bool TDBBtnEdit::LocateShowText(const QString &text)
{
    if (text.isEmpty() || !m_query.isActive())
        return false;
    const int field = m_query.fieldIndex(m_showField);
    if (field < 0 || !isValueText(text, m_query.fieldDef(field).type))
        return false;
    return m_query.locate(m_showField, text, db::LocateOption::CaseInsensitive);
}

void TDBBtnEdit::LocateTyped()
{
    const QString typed = text();
    if (typed.isEmpty() || !m_query.isActive())
        return;
    const int field = m_query.fieldIndex(m_inputField);
    if (field < 0)
        return;
    const db::FieldDef &def = m_query.fieldDef(field);
    if (!isValueText(typed, def.type))
        return;
    if (def.type == db::FieldType::String && def.size > 0 && typed.size() > def.size)
        return; // longer than any value of the column
    m_query.locate(m_inputField, typed, m_locateOptions);
}

void TDBBtnEdit::ResetFieldValues()
{
    if (!CanDropDown())
        return;
    m_fieldValues.Clear();
    for (const db::FieldDef &def : m_query.fieldDefs())
        m_fieldValues.Add(def.name, QVariant(), def.type);
}

void TDBBtnEdit::KeepFieldValues()
{
    if (!CanDropDown() || text().isEmpty() || !m_query.isActive())
        return;
    if (m_fieldValues.Count() != m_query.fieldCount())
        ResetFieldValues();
    for (int i = 0; i < m_query.fieldCount(); ++i)
        m_fieldValues.SetValue(i, m_query.currentValue(i));
}

QString TDBBtnEdit::currentText(const QString &field) const
{
    if (!m_query.isActive() || m_query.currentIndex() < 0)
        return QString();
    const int index = m_query.fieldIndex(field);
    if (index < 0)
        return QString();
    return db::FieldValue::toText(m_query.currentValue(index), m_query.fieldDef(index).type);
}

void TDBBtnEdit::passKeyToGrid(int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(m_grid, &press);
}

template <typename Action>
void TDBBtnEdit::guarded(Action action)
{
    try {
        action();
    } catch (const std::exception &error) {
        ShowExceptionMessage(error);
    }
}

// --- Keys, focus and clicks elsewhere ------------------------------------------------------------

bool TDBBtnEdit::event(QEvent *event)
{
    // While the list is down, Enter and Esc belong to it, not to a shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride && m_droppedDown) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (isEnterKey(key) || key == Qt::Key_Escape) {
            event->accept();
            return true;
        }
    }
    return TCustomBtnEdit::event(event);
}

void TDBBtnEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (m_droppedDown && (isEnterKey(key) || key == Qt::Key_Escape)) {
        guarded([&] { CloseUp(isEnterKey(key)); });
        event->accept();
        return;
    }
    if ((mods & Qt::ControlModifier) && (key == Qt::Key_Left || key == Qt::Key_Right)) {
        if (m_droppedDown)
            passKeyToGrid(key);
        event->accept();
        return;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // Up and Down move in the open list; with Alt they open or take it when released.
        if (m_droppedDown && mods == Qt::NoModifier)
            passKeyToGrid(key);
        event->accept();
        return;
    }
    TCustomBtnEdit::keyPressEvent(event);
}

void TDBBtnEdit::keyReleaseEvent(QKeyEvent *event)
{
    TCustomBtnEdit::keyReleaseEvent(event);
    if (event->isAutoRepeat())
        return;
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool alt = mods & Qt::AltModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool upOrDown = key == Qt::Key_Up || key == Qt::Key_Down;
    guarded([&] {
        if (alt && upOrDown) {
            if (m_droppedDown)
                CloseUp(true);
            else
                DropDown();
            return;
        }
        if (!shift) {
            if (upOrDown) {
                DropDown();
            } else if (!isOneOf(key, {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Alt,
                                      Qt::Key_Escape, Qt::Key_End, Qt::Key_Home, Qt::Key_Left, Qt::Key_Right})
                       && !text().isEmpty() && text() != m_enterText) {
                DropDown();
            }
        }
        // Typing moves the list to the first matching row; the values kept so far no longer
        // belong to the text. Enter and Esc are not typing: they leave the row as taken.
        if (!alt && !upOrDown
            && !isOneOf(key, {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Left, Qt::Key_Right,
                              Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            && m_query.isActive() && !hasSelectedText()) {
            LocateTyped();
            ResetFieldValues();
        }
    });
}

bool TDBBtnEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_droppedDown)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress: {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget != this && widget != button() && widget != m_grid && !m_grid->isAncestorOf(widget))
            CloseUp(false);
        break;
    }
    case QEvent::ApplicationDeactivate:
        CloseUp(false);
        break;
    default:
        break;
    }
    return false;
}

void TDBBtnEdit::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::PopupFocusReason)
        CloseUp(false);
    TCustomBtnEdit::focusOutEvent(event);
}

void TDBBtnEdit::editEntered()
{
    TCustomBtnEdit::editEntered();
    m_enterText = text();
}

void TDBBtnEdit::editLeaving()
{
    guarded([this] {
        if (!CanDropDown() || !m_query.isActive())
            return;
        const QString shown = text();
        if (!shown.isEmpty() && shown != m_enterText) {
            // A changed text must name a row of the list, else the choice is dropped.
            if (LocateShowText(shown))
                setText(currentText(m_showField));
            else
                clear();
        }
        closeQuery();
    });
    TCustomBtnEdit::editLeaving();
}
