#include "stock/StockLocation.h"

#include "db/SqlQuote.h"

namespace stock {

namespace {

QString neitherEmptyNorNull(const QString &column)
{
    return QStringLiteral("(%1<>'' And %1 Is Not Null)").arg(column);
}

} // namespace

QString StockLocation::codeCondition(const QString &column) const
{
    switch (m_kind) {
    case Kind::AllWarehouses:
    case Kind::AllOutlets:
        return neitherEmptyNorNull(column);
    case Kind::Warehouse:
    case Kind::Outlet:
        return QStringLiteral("(%1=%2)").arg(column, db::sqlQuote(code()));
    case Kind::ListedOutlets:
        break;
    }
    if (m_codes.isEmpty())
        return QStringLiteral("(1=0)"); // no output point: nothing is counted
    QStringList alternatives;
    for (const QString &c : m_codes)
        alternatives << column + u'=' + db::sqlQuote(c);
    return u'(' + alternatives.join(QStringLiteral(" Or ")) + u')';
}

QString StockLocation::documentCondition(const QString &alias) const
{
    return codeCondition(alias + (isOutlet() ? QStringLiteral(".DJ_ChuPinDianNo") : QStringLiteral(".DJ_CangKuNo")));
}

QString StockLocation::carryForwardCondition(const QString &alias) const
{
    QString condition = QStringLiteral("(%1.KCJZ_ChangKuLeiBie=%2)").arg(alias).arg(carryForwardKind());
    if (m_kind == Kind::Warehouse || m_kind == Kind::Outlet || m_kind == Kind::ListedOutlets)
        condition += QStringLiteral(" And ") + codeCondition(alias + QStringLiteral(".CK_No"));
    return condition;
}

QString StockLocation::confiscationCondition(const QString &alias) const
{
    if (!isOutlet())
        return QStringLiteral("(1=0)");
    return codeCondition(alias + QStringLiteral(".SWC_PrintSetNo"));
}

QString StockLocation::outletCondition(const QString &column) const
{
    return isOutlet() ? codeCondition(column) : QStringLiteral("(1=0)");
}

QString StockLocation::choiceCode() const
{
    return QString::number(int(m_kind)) + u':' + m_codes.join(u',');
}

std::optional<StockLocation> StockLocation::fromChoiceCode(const QString &choice)
{
    const int colon = choice.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    const QString code = choice.mid(colon + 1);
    switch (choice.left(colon).toInt()) {
    case 0:
        return allWarehouses();
    case 1:
        return warehouse(code);
    case 2:
        return allOutlets();
    case 3:
        return outlet(code);
    default:
        return std::nullopt;
    }
}

StockLocation TCangKuRec::location() const
{
    switch (kind) {
    case 0:
        return StockLocation::allWarehouses();
    case 1:
        return StockLocation::warehouse(code);
    case 2:
        return StockLocation::allOutlets();
    default:
        return StockLocation::outlet(code);
    }
}

} // namespace stock
