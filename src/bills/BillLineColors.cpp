#include "bills/BillLineColors.h"

#include "bills/BillCodes.h"
#include "db/Dataset.h"
#include "db/FieldValue.h"

QColor ColorFromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

namespace BillLineColors {

QList<LegendEntry> legend()
{
    return {{QStringLiteral("套餐"), Package},
            {QStringLiteral("套餐子项"), PackageChild},
            {QStringLiteral("开房定食"), OpenRoomFood},
            {QStringLiteral("经理赠送"), ManagerGift},
            {QStringLiteral("自动赠送"), AutoGift}};
}

namespace {

double numberAt(const db::Dataset &lines, int position, const QString &field)
{
    const int column = lines.fieldIndex(field);
    return column < 0 ? 0.0 : db::FieldValue::numberOf(lines.valueAt(position, column)).value_or(0.0);
}

QString textAt(const db::Dataset &lines, int position, const QString &field)
{
    const int column = lines.fieldIndex(field);
    return column < 0 ? QString() : lines.valueAt(position, column).toString().trimmed();
}

} // namespace

QColor rowColor(const db::Dataset &lines, int position)
{
    if (position < 0 || position >= lines.recordCount())
        return {};
    quint32 bgr = 0;
    bool coloured = false;
    auto paint = [&](quint32 value) {
        bgr = value;
        coloured = true;
    };
    if (numberAt(lines, position, QStringLiteral("F_IfPack")) == 1)
        paint(numberAt(lines, position, QStringLiteral("F_IfPackChild")) != 0 ? PackageChild : Package);
    if (numberAt(lines, position, QStringLiteral("F_OpenRoomFoodFlag")) == 1)
        paint(OpenRoomFood);
    if (textAt(lines, position, QStringLiteral("F_Flag")) == LineKind::Gift)
        paint(numberAt(lines, position, QStringLiteral("F_AutoFreed")) != 1 ? ManagerGift : AutoGift);
    return coloured ? ColorFromBgr(bgr) : QColor();
}

} // namespace BillLineColors

RowColorDelegate::RowColorDelegate(ColorOfRow colorOfRow, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_colorOfRow(std::move(colorOfRow))
{
}

void RowColorDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!m_colorOfRow)
        return;
    const QColor color = m_colorOfRow(index.row());
    if (color.isValid())
        option->backgroundBrush = color;
}
