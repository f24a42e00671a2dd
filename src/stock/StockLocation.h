#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace stock {

// A place stock is counted at: all warehouses, one warehouse, all outlets, one outlet, or the
// outlets of a list (every output point of the venue, with or without stock of its own). It
// writes the conditions that restrict documents, carry-forward rows, confiscations and bill lines
// to it; codes are always quoted, so "1" and "01" are two outlets.
class StockLocation
{
public:
    enum class Kind : qint16 { AllWarehouses = 0, Warehouse = 1, AllOutlets = 2, Outlet = 3, ListedOutlets = 4 };

    static StockLocation allWarehouses() { return StockLocation(Kind::AllWarehouses, {}); }
    static StockLocation warehouse(const QString &code) { return StockLocation(Kind::Warehouse, {code}); }
    static StockLocation allOutlets() { return StockLocation(Kind::AllOutlets, {}); }
    static StockLocation outlet(const QString &code) { return StockLocation(Kind::Outlet, {code}); }
    // The outlets of `codes`; an empty list is no place at all (every condition is false).
    static StockLocation listedOutlets(const QStringList &codes) { return StockLocation(Kind::ListedOutlets, codes); }

    Kind kind() const { return m_kind; }
    QString code() const { return m_codes.value(0); }
    bool isOutlet() const { return m_kind == Kind::AllOutlets || m_kind == Kind::Outlet || m_kind == Kind::ListedOutlets; }
    // 0 for a warehouse kind, 1 for an outlet kind (KCJZ_ChangKuLeiBie).
    int carryForwardKind() const { return isOutlet() ? 1 : 0; }

    // The documents that touch the place: its code column neither empty nor null (all of a kind),
    // equal to the code, or equal to one of the listed codes. `alias` is the CK_DanJu alias.
    QString documentCondition(const QString &alias = QStringLiteral("DJ")) const;
    // The carry-forward rows of the place (every row of its kind for "all"), at any date.
    QString carryForwardCondition(const QString &alias = QStringLiteral("KCJZ")) const;
    // Confiscated wine of the place (outlets only; a warehouse kind matches nothing).
    QString confiscationCondition(const QString &alias = QStringLiteral("SWC")) const;
    // A condition on an outlet column of another table (a bill line's F_OutPrintSetNo).
    QString outletCondition(const QString &column) const;

    // The code a location box keeps for the place ("1:01"), and the place it stands for.
    QString choiceCode() const;
    static std::optional<StockLocation> fromChoiceCode(const QString &choice);

private:
    StockLocation(Kind kind, QStringList codes) : m_kind(kind), m_codes(std::move(codes)) {}
    QString codeCondition(const QString &column) const;

    Kind m_kind;
    QStringList m_codes;
};

// A choice of the location box of the balance windows: kind 0 all warehouses, 1 one warehouse,
// 2 all outlets, 3 one outlet, and the warehouse's or outlet's code (empty for 0 and 2).
struct TCangKuRec
{
    qint16 kind = 0;
    QString code;

    StockLocation location() const;
};

// A choice of the outlet box of the bar report: an outlet's code, empty for all outlets.
struct TChuPinDianRec
{
    QString code;
};

} // namespace stock
