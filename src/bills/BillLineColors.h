#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStyledItemDelegate>
#include <functional>

namespace db {
class Dataset;
}

// A colour value as the venue's Windows stations store it: 0x00BBGGRR.
QColor ColorFromBgr(quint32 bgr);

// The row colours of the bill viewer's detail lines and their legend.
namespace BillLineColors {

// The Windows colour values, in the order of the legend.
inline constexpr quint32 Package = 12439805;      // "套餐"
inline constexpr quint32 PackageChild = 13490940; // "套餐子项"
inline constexpr quint32 OpenRoomFood = 16765817; // "开房定食"
inline constexpr quint32 ManagerGift = 10944392;  // "经理赠送"
inline constexpr quint32 AutoGift = 14614451;     // "自动赠送"

struct LegendEntry
{
    QString caption;
    quint32 bgr;
};
QList<LegendEntry> legend();

// The colour of the dataset's row at `position`; invalid for a row drawn in the grid's own
// colours. Rules run in this order and a later one overrides: a package header (or, when it is
// also a component, the component colour), set food served on opening, then a gift line.
QColor rowColor(const db::Dataset &lines, int position);

} // namespace BillLineColors

// Paints each row of a grid in the colour `colorOfRow` answers for it (none when invalid).
class RowColorDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using ColorOfRow = std::function<QColor(int row)>;

    RowColorDelegate(ColorOfRow colorOfRow, QObject *parent = nullptr);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    ColorOfRow m_colorOfRow;
};
