#pragma once

#include "db/Dataset.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <functional>

namespace db {

// How one grid column shows a dataset field.
struct DatasetColumn
{
    DatasetColumn() = default;
    DatasetColumn(const QString &field, const QString &caption = {}, const QString &format = {})
        : field(field), caption(caption), format(format)
    {
    }

    QString field;
    QString caption;              // header text; the field name when empty
    QString format;               // numbers: "0.00", "#,##0.00"; dates: a date format ("hh:mm")
    Qt::Alignment alignment = {}; // numbers right, check boxes centred, the rest left when unset
    bool checkBox = false;        // 0/1 shown as a check box (flag fields always are)
    bool editable = false;        // the user may tick the box or change the value
    // The text shown for a value in place of its formatted text (a direction +1/-1 as "进货"/"退货");
    // exports and prints show the same text.
    std::function<QString(const QVariant &value)> displayText;
};

// The Qt item model over a dataset for grids: one row per visible record, in the dataset's sort
// and filter, with display text, alignment and check state per column. It follows the
// dataset's opens, filters, sorts, appends, edits and deletes.
class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role {
        ValueRole = Qt::UserRole + 1, // the stored value (QVariant)
    };

    explicit DatasetModel(Dataset *dataset, QObject *parent = nullptr);

    Dataset *dataset() const { return m_dataset.data(); }

    // The columns shown, in order; an empty list shows every field of the dataset.
    void setColumns(const QList<DatasetColumn> &columns);
    QList<DatasetColumn> columns() const;
    void setCaption(const QString &field, const QString &caption);
    void setFormat(const QString &field, const QString &format);
    // The text colour of each row (a QColor, or an invalid QVariant for the view's own), chosen
    // from the value of `field` in that row; an empty field name switches the rule off.
    void setRowTextColour(const QString &field, std::function<QVariant(const QVariant &value)> colourOf);

    // The alignment of a cell: the column's own, else check boxes centred, numbers right and
    // the rest left (grouped grids align their rows and sums by the same rule).
    static Qt::Alignment alignmentOf(Qt::Alignment declared, FieldType type, bool checkBox = false);

    // The dataset field a column shows; -1 when the dataset has no such field.
    int fieldOfColumn(int column) const;
    // The text a cell shows (also for exports and prints).
    QString displayText(int row, int column) const;
    // Every text the column shows over all rows, each distinct stored value written once (a
    // month's rows repeat their items, prices and rooms); none for a column of check boxes.
    // For fitting a column to its contents.
    QStringList distinctDisplayTexts(int column) const;
    // The same for several columns at once, in one pass over the rows: `visit` is called with
    // the index into `columns` and the text, as each distinct value comes, so that a caller
    // keeps only what it needs of tens of thousands of texts.
    void forEachDistinctDisplayText(const QList<int> &columns, const std::function<void(qsizetype, const QString &)> &visit) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Sorts the dataset by the column's field.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    struct Shown
    {
        DatasetColumn column;
        int field = -1;
    };

    void resolveColumns();
    bool showsCheckBox(const Shown &shown) const;
    void changeSetting(const QString &field, const std::function<void(DatasetColumn &)> &change);

    QPointer<Dataset> m_dataset;
    QList<DatasetColumn> m_explicit;
    QHash<QString, DatasetColumn> m_settings; // lower-case field -> caption/format of an implicit column
    QString m_colourField;
    std::function<QVariant(const QVariant &value)> m_colourOf;
    QList<Shown> m_shown;
};

} // namespace db
