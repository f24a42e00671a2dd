#include "controls/QueryFilterBar.h"

#include "controls/DepartmentChoices.h"
#include "controls/MaskDate.h"
#include "controls/WrappingFormLayout.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "db/DbError.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <memory>

namespace controls {

namespace {

// A list with a "..." beside it that chooses the item of the code the picker answers.
QWidget *withPicker(QComboBox *list, const std::function<std::optional<QString>(QWidget *owner)> &pickCode)
{
    auto *box = new QWidget(list->parentWidget());
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    list->setParent(box);
    row->addWidget(list, 1);
    auto *pick = new QToolButton(box);
    pick->setObjectName(list->objectName() + QStringLiteral("Pick"));
    pick->setText(QStringLiteral("..."));
    row->addWidget(pick);
    QObject::connect(pick, &QToolButton::clicked, list, [list, pickCode] {
        if (const std::optional<QString> code = pickCode(list->window()))
            list->setCurrentIndex(list->findData(*code));
    });
    return box;
}

QLineEdit *timeBox(const QString &text, QWidget *parent)
{
    auto *box = new QLineEdit(text, parent);
    box->setMaxLength(8);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00:00:000")) + 12);
    return box;
}

} // namespace

QueryFilterBar::QueryFilterBar(const QList<QueryFilter> &filters, db::Connection *connection, const QDate &businessDate,
                               QWidget *parent, ListFailures failures)
    : QWidget(parent)
    , m_listFailures(failures)
{
    // One unit per filter (a caption and its boxes, a range's two boxes with the word between
    // them), or per group of filters joined to the first: units wrap as whole units.
    auto *units = new WrappingFormLayout(this);
    units->setContentsMargins(4, 4, 4, 4);
    QHBoxLayout *boxes = nullptr; // the boxes of the unit being built
    QWidget *unit = nullptr;
    // Words between and after boxes keep their width; the boxes take what the column gives.
    const auto words = [this](const QString &text) {
        auto *label = new QLabel(text, this);
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        return label;
    };
    m_editors.reserve(filters.size());
    for (qsizetype i = 0; i < filters.size(); ++i) {
        const QueryFilter &filter = filters[i];
        m_editors.append(Editor());
        Editor &editor = m_editors.last();
        editor.filter = filter;
        QWidget *box = build(editor, connection, businessDate);
        if (filter.queryOnChange)
            watchChanges(editor);
        const bool headsJoined = i + 1 < filters.size() && filters[i + 1].joinsPrevious;
        const bool captionInBox = filter.kind == FilterKind::Check || filter.kind == FilterKind::RadioChoice;
        QList<QWidget *> &pieces = editor.pieces;
        if (!filter.joinsPrevious || !boxes) {
            unit = new QWidget(this);
            boxes = new QHBoxLayout(unit);
            boxes->setContentsMargins(0, 0, 0, 0);
            boxes->setSpacing(4);
            QWidget *label = nullptr;
            if (filter.kind == FilterKind::Check && headsJoined)
                label = box; // the tick box stands as the caption of the boxes it switches on
            else if (!captionInBox && !filter.caption.isEmpty())
                label = words(filter.caption);
            units->addPair(label, unit);
            editor.unit = unit;
            if (label)
                pieces << label;
            if (label == box)
                continue;
        } else {
            editor.unit = unit;
            if (!captionInBox && !filter.caption.isEmpty())
                boxes->addWidget(pieces.emplace_back(words(filter.caption)));
        }
        switch (filter.kind) {
        case FilterKind::DateRange:
        case FilterKind::TimeWindow:
        case FilterKind::NumberRange: {
            QWidget *begin = editor.beginDate ? static_cast<QWidget *>(editor.beginDate)
                                              : editor.beginTime ? static_cast<QWidget *>(editor.beginTime) : editor.low;
            QWidget *end = editor.endDate ? static_cast<QWidget *>(editor.endDate)
                                          : editor.endTime ? static_cast<QWidget *>(editor.endTime) : editor.high;
            boxes->addWidget(pieces.emplace_back(begin));
            if (!filter.endCaption.isEmpty())
                boxes->addWidget(pieces.emplace_back(words(filter.endCaption)));
            boxes->addWidget(pieces.emplace_back(end));
            break;
        }
        default:
            boxes->addWidget(pieces.emplace_back(box));
            break;
        }
        if (!filter.suffix.isEmpty())
            boxes->addWidget(pieces.emplace_back(words(filter.suffix)));
    }
}

QWidget *QueryFilterBar::build(Editor &editor, db::Connection *connection, const QDate &businessDate)
{
    const QueryFilter &filter = editor.filter;
    switch (filter.kind) {
    case FilterKind::DateRange:
        editor.beginDate = new TMaskDate(this);
        editor.endDate = new TMaskDate(this);
        editor.beginDate->setDate(filter.initialBegin ? filter.initialBegin(businessDate) : businessDate);
        editor.endDate->setDate(filter.initialEnd ? filter.initialEnd(businessDate) : businessDate);
        return editor.beginDate;
    case FilterKind::Date: {
        editor.beginDate = new TMaskDate(this);
        editor.beginDate->setDate(filter.initialBegin ? filter.initialBegin(businessDate) : businessDate);
        if (!filter.todayButton)
            return editor.beginDate;
        auto *box = new QWidget(this);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(editor.beginDate);
        auto *today = new QToolButton(box);
        today->setText(QStringLiteral("今天"));
        today->setObjectName(filter.name + QStringLiteral("Today"));
        TMaskDate *date = editor.beginDate;
        connect(today, &QToolButton::clicked, date, [date] { date->setDate(QDate::currentDate()); });
        row->addWidget(today);
        return box;
    }
    case FilterKind::TimeWindow:
        editor.beginTime = timeBox(filter.initialBeginText, this);
        editor.endTime = timeBox(filter.initialEndText, this);
        return editor.beginTime;
    case FilterKind::FixedList:
    case FilterKind::DepartmentList:
        // After a list that could not be read, quiet windows fill no further list.
        if (m_listsComplete || m_listFailures == ListFailures::Shown)
            editor.choices = loadChoices(filter, connection);
        editor.list = new QComboBox(this);
        editor.list->setEditable(filter.editable);
        editor.list->setInsertPolicy(QComboBox::NoInsert);
        for (const FilterChoice &choice : editor.choices)
            editor.list->addItem(choice.caption, choice.code);
        editor.list->setCurrentIndex(editor.choices.isEmpty() || filter.initialIndex < 0
                                         ? -1
                                         : qBound(0, filter.initialIndex, int(editor.choices.size()) - 1));
        if (filter.kind == FilterKind::DepartmentList && filter.pickCode)
            return withPicker(editor.list, filter.pickCode);
        return editor.list;
    case FilterKind::Lookup: {
        editor.lookup = new TDBBtnEdit(this);
        const LookupSource &source = filter.lookup;
        editor.lookup->setConnection(connection);
        editor.lookup->setSql(source.sql);
        editor.lookup->setKeyField(source.keyField);
        editor.lookup->setShowField(source.showField);
        editor.lookup->setInputField(source.inputField);
        editor.lookup->setGridColumns(source.columns);
        editor.lookup->setMinimumWidth(120);
        if (source.pick) {
            TDBBtnEdit *box = editor.lookup;
            const auto pick = source.pick;
            editor.lookup->setAutoHideBtn(false);
            connect(box, &TCustomBtnEdit::buttonClicked, this, [this, box, pick] { box->setText(pick(this)); });
        } else if (source.pickKey) {
            TDBBtnEdit *box = editor.lookup;
            const auto pickKey = source.pickKey;
            editor.lookup->setAutoHideBtn(false);
            // The button drops the list down before the picker opens, showing the mnemonic for
            // typing and dropping the kept row: the box goes back to the row (or text) it showed.
            const auto before = std::make_shared<std::pair<QString, QString>>(); // text, kept key
            connect(box, &TDBBtnEdit::OnDropDown, this, [box, before] { *before = {box->text(), keptKey(box)}; });
            connect(box, &TCustomBtnEdit::buttonClicked, this, [this, box, pickKey, before] {
                if (box->isDroppedDown()) {
                    box->CloseUp(false);
                    if (before->second.isEmpty())
                        box->setText(before->first);
                    else
                        box->SetKeyValue(before->second);
                }
                if (const std::optional<QVariant> key = pickKey(this))
                    box->SetKeyValue(*key);
            });
        }
        editor.lookup->setPickOnly(source.pickOnly);
        if (source.configure)
            source.configure(editor.lookup);
        return editor.lookup;
    }
    case FilterKind::Text:
        editor.text = new QLineEdit(filter.initialText, this);
        return editor.text;
    case FilterKind::Check:
        editor.check = new QCheckBox(filter.caption, this);
        editor.check->setChecked(filter.initialLow != 0);
        return editor.check;
    case FilterKind::Number:
    case FilterKind::NumberRange: {
        // The boxes stop at their ends: an hour box at 23 does not go on to 0.
        const auto numberBox = [this, &filter](double initial) {
            auto *box = new QDoubleSpinBox(this);
            box->setDecimals(filter.kind == FilterKind::Number ? 0 : filter.decimals);
            box->setRange(filter.minimum, filter.maximum);
            box->setWrapping(false);
            box->setValue(initial);
            return box;
        };
        editor.low = numberBox(filter.initialLow);
        if (filter.kind == FilterKind::NumberRange)
            editor.high = numberBox(filter.initialHigh);
        return editor.low;
    }
    case FilterKind::RadioChoice: {
        auto *group = new QGroupBox(filter.caption, this);
        auto *row = new QHBoxLayout(group);
        row->setContentsMargins(4, 2, 4, 2);
        editor.radio = new QButtonGroup(group);
        editor.choices = filter.choices;
        for (int i = 0; i < filter.choices.size(); ++i) {
            auto *button = new QRadioButton(filter.choices[i].caption, group);
            editor.radio->addButton(button, i);
            row->addWidget(button);
            button->setChecked(i == filter.initialIndex);
        }
        return group;
    }
    }
    return nullptr;
}

QList<FilterChoice> QueryFilterBar::loadChoices(const QueryFilter &filter, db::Connection *connection)
{
    QList<FilterChoice> choices = filter.choices;
    if (!connection || (filter.kind == FilterKind::FixedList && filter.choicesSql.isEmpty()))
        return choices;
    try {
        if (filter.kind == FilterKind::DepartmentList) {
            choices += loadDepartmentChoices(*connection);
        } else {
            db::Dataset query(connection);
            query.open(filter.choicesSql);
            const bool hasCode = query.fieldCount() > 1;
            for (query.first(); !query.eof(); query.next())
                // Names are shown trimmed (fixed-width columns pad them); codes stay as stored.
                choices.append({query.field(0).asString().trimmed(), hasCode ? query.field(1).asString() : query.field(0).asString()});
        }
    } catch (const db::DbError &error) {
        m_listsComplete = false;
        if (m_listFailures == ListFailures::QuietAndStop)
            return {}; // the list stays empty, without a word
        ShowExceptionMessage(error); // the window opens with the items read so far
    }
    return choices;
}

const QueryFilterBar::Editor *QueryFilterBar::editor(const QString &name) const
{
    for (const Editor &editor : m_editors) {
        if (editor.filter.name == name)
            return &editor;
    }
    return nullptr;
}

FilterValue QueryFilterBar::read(const Editor &editor) const
{
    FilterValue value;
    switch (editor.filter.kind) {
    case FilterKind::DateRange:
        value.begin = editor.beginDate->date();
        value.end = editor.endDate->date();
        value.beginText = editor.beginDate->text();
        value.endText = editor.endDate->text();
        break;
    case FilterKind::Date:
        value.begin = value.end = editor.beginDate->date();
        value.beginText = value.endText = editor.beginDate->text();
        break;
    case FilterKind::TimeWindow:
        value.beginText = editor.beginTime->text();
        value.endText = editor.endTime->text();
        break;
    case FilterKind::FixedList:
    case FilterKind::DepartmentList:
        value.index = editor.list->currentIndex();
        if (editor.filter.editable) {
            // A typed text names the item it matches, or none.
            value.index = editor.list->findText(editor.list->currentText(), Qt::MatchFixedString);
            value.text = editor.list->currentText();
            if (value.index >= 0 && value.index < editor.choices.size())
                value.code = editor.choices[value.index].code;
            return value;
        }
        break;
    case FilterKind::RadioChoice:
        value.index = editor.radio->checkedId();
        break;
    case FilterKind::Lookup:
        value.text = editor.lookup->text();
        value.code = keptKey(editor.lookup);
        break;
    case FilterKind::Text:
        value.text = editor.text->text();
        break;
    case FilterKind::Check:
        value.index = editor.check->isChecked() ? 1 : 0;
        return value;
    case FilterKind::Number:
        value.low = editor.low->value();
        value.index = int(value.low);
        return value;
    case FilterKind::NumberRange:
        value.low = editor.low->value();
        value.high = editor.high->value();
        return value;
    }
    if (value.index >= 0 && value.index < editor.choices.size()) {
        value.code = editor.choices[value.index].code;
        value.text = editor.choices[value.index].caption;
    }
    return value;
}

QueryFilterValues QueryFilterBar::values() const
{
    QueryFilterValues values;
    for (const Editor &editor : m_editors)
        values.set(editor.filter.name, read(editor));
    return values;
}

QString QueryFilterBar::unreadableDateMessage(TMaskDate **unreadable) const
{
    return refusedDateMessage(unreadable, false);
}

QString QueryFilterBar::refusedDateMessage(TMaskDate **refused, bool blankRefused) const
{
    for (const Editor &editor : m_editors) {
        const auto bare = [](QString caption) { return caption.remove(QLatin1Char(':')).remove(QChar(0xFF1A)).trimmed(); };
        const QString begin = bare(editor.filter.caption);
        // An end box labelled only "至" or "到:" is named with the range it ends: "过生日在(至)".
        QString end = bare(editor.filter.endCaption);
        if (end.size() <= 1 && !begin.isEmpty())
            end = begin + QLatin1Char('(') + end + QLatin1Char(')');
        const std::pair<TMaskDate *, QString> boxes[] = {{editor.beginDate, begin}, {editor.endDate, end}};
        for (const auto &[box, caption] : boxes) {
            if (!box || box->isHidden() || !box->isEnabled())
                continue;
            const QString named = caption.isEmpty() ? QStringLiteral("日期") : caption;
            const QString message = box->holdsUnreadableDate()          ? TMaskDate::unreadableDateMessage(named)
                                  : blankRefused && box->isBlank() ? TMaskDate::missingDateMessage(named)
                                                                      : QString();
            if (!message.isEmpty()) {
                if (refused)
                    *refused = box;
                return message;
            }
        }
    }
    return QString();
}

void QueryFilterBar::setDates(const QString &name, const QDate &begin, const QDate &end)
{
    if (const Editor *e = editor(name); e && e->beginDate) {
        e->beginDate->setDate(begin);
        if (e->endDate)
            e->endDate->setDate(end);
    }
}

void QueryFilterBar::setTimes(const QString &name, const QString &begin, const QString &end)
{
    if (const Editor *e = editor(name); e && e->beginTime) {
        e->beginTime->setText(begin);
        e->endTime->setText(end);
    }
}

void QueryFilterBar::watchChanges(const Editor &editor)
{
    const QString name = editor.filter.name;
    const auto request = [this, name] { emit queryRequested(name); };
    if (editor.radio)
        connect(editor.radio, &QButtonGroup::idClicked, this, request);
    if (editor.list)
        connect(editor.list, &QComboBox::activated, this, request);
    if (editor.check)
        connect(editor.check, &QCheckBox::clicked, this, request);
    for (QDoubleSpinBox *box : {editor.low, editor.high}) {
        if (box)
            connect(box, &QDoubleSpinBox::editingFinished, this, request);
    }
    for (QLineEdit *box : {static_cast<QLineEdit *>(editor.beginDate), static_cast<QLineEdit *>(editor.endDate),
                           editor.beginTime, editor.endTime, editor.text}) {
        if (box)
            connect(box, &QLineEdit::editingFinished, this, request);
    }
    if (TDBBtnEdit *box = editor.lookup) {
        // A lookup box asks when its text settles at a new value: a row taken or Enter in the
        // drop-down, the box left after typing, or the picker closed (OK or Cancel); not at
        // every key while a name is being typed.
        const auto last = std::make_shared<QString>(box->text());
        const auto settled = [this, name, box, last] {
            if (box->text() == *last)
                return;
            *last = box->text();
            emit queryRequested(name);
        };
        connect(box, &TDBBtnEdit::OnCloseUp, this, settled);
        connect(box, &QLineEdit::editingFinished, this, settled);
        connect(box, &TCustomBtnEdit::buttonClicked, this, settled); // after the picker set the text
    }
}

void QueryFilterBar::setIndex(const QString &name, int index)
{
    const Editor *e = editor(name);
    if (e && e->list)
        e->list->setCurrentIndex(index);
    else if (e && e->radio && e->radio->button(index))
        e->radio->button(index)->setChecked(true);
    else
        return;
    if (e->filter.queryOnChange)
        emit queryRequested(name);
}

QList<QWidget *> QueryFilterBar::pieces(const QString &name) const
{
    const Editor *e = editor(name);
    return e ? e->pieces : QList<QWidget *>();
}

void QueryFilterBar::setFilterShown(const QString &name, bool shown)
{
    const Editor *e = editor(name);
    if (!e)
        return;
    for (QWidget *piece : e->pieces)
        piece->setVisible(shown);
    // The unit keeps its place while any filter in it shows.
    bool anyShown = false;
    for (const Editor &other : m_editors) {
        if (other.unit == e->unit) {
            for (QWidget *piece : other.pieces)
                anyShown = anyShown || !piece->isHidden();
        }
    }
    if (e->unit)
        e->unit->setVisible(anyShown);
}

void QueryFilterBar::setKeyValue(const QString &name, const QVariant &key)
{
    const Editor *e = editor(name);
    if (e && e->lookup)
        e->lookup->SetKeyValue(key);
}

QString QueryFilterBar::keptKey(TDBBtnEdit *box)
{
    if (box->keyField().isEmpty() || box->showField().isEmpty())
        return QString();
    const TFieldRecObject *shown = box->FieldRec(box->showField());
    if (!shown || shown->AsString() != box->text())
        return QString(); // typed text that names no kept row: no key
    const QString shownText = shown->AsString();
    const TFieldRecObject *key = box->FieldRec(box->keyField());
    return key && !shownText.isEmpty() ? key->AsString() : QString();
}

void QueryFilterBar::setText(const QString &name, const QString &text)
{
    const Editor *e = editor(name);
    if (e && e->text)
        e->text->setText(text);
    else if (e && e->lookup)
        e->lookup->setText(text);
}

QCheckBox *QueryFilterBar::checkBox(const QString &name) const
{
    const Editor *e = editor(name);
    return e ? e->check : nullptr;
}

QDoubleSpinBox *QueryFilterBar::lowBox(const QString &name) const
{
    const Editor *e = editor(name);
    return e ? e->low : nullptr;
}

QDoubleSpinBox *QueryFilterBar::highBox(const QString &name) const
{
    const Editor *e = editor(name);
    return e ? e->high : nullptr;
}

TMaskDate *QueryFilterBar::beginDateBox(const QString &name) const
{
    const Editor *e = editor(name);
    return e ? e->beginDate : nullptr;
}

TMaskDate *QueryFilterBar::endDateBox(const QString &name) const
{
    const Editor *e = editor(name);
    return e ? e->endDate : nullptr;
}

QLineEdit *QueryFilterBar::beginTimeBox(const QString &name) const
{
    const Editor *e = editor(name);
    return e ? e->beginTime : nullptr;
}

QLineEdit *QueryFilterBar::endTimeBox(const QString &name) const
{
    const Editor *e = editor(name);
    return e ? e->endTime : nullptr;
}

QComboBox *QueryFilterBar::listBox(const QString &name) const
{
    const Editor *e = editor(name);
    return e ? e->list : nullptr;
}

TDBBtnEdit *QueryFilterBar::lookupBox(const QString &name) const
{
    const Editor *e = editor(name);
    return e ? e->lookup : nullptr;
}

QLineEdit *QueryFilterBar::textBox(const QString &name) const
{
    const Editor *e = editor(name);
    return e ? e->text : nullptr;
}

QButtonGroup *QueryFilterBar::radioGroup(const QString &name) const
{
    const Editor *e = editor(name);
    return e ? e->radio : nullptr;
}

QList<FilterChoice> QueryFilterBar::choices(const QString &name) const
{
    const Editor *e = editor(name);
    return e ? e->choices : QList<FilterChoice>();
}

QWidget *QueryFilterBar::focusBox(const QString &name) const
{
    const Editor *e = editor(name);
    if (!e)
        return nullptr;
    for (QWidget *box : std::initializer_list<QWidget *>{e->beginDate, e->beginTime, e->list, e->lookup, e->text, e->check, e->low}) {
        if (box)
            return box;
    }
    if (e->radio && e->radio->checkedButton())
        return e->radio->checkedButton();
    return nullptr;
}

} // namespace controls
