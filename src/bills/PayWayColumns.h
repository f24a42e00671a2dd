#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Connection;
}

// A payment way as PayWay lists it.
struct PayWay
{
    QString code; // PW_No
    QString name; // PW_Name

    bool operator==(const PayWay &) const = default;
};

// One pay-way column of a bill statement: the way, the inner alias its per-bill sum is carried
// under, the caption it shows and the bracketed "band_caption_Y" alias of the outer select.
struct PayWayColumn
{
    PayWay way;
    QString inner;
    QString caption;
    QString alias;
};

// The "PW_No,PW_Name" rows of `waysSql`, in the order read. Raises db::DbError.
QList<PayWay> ReadPayWays(db::Connection *connection, const QString &waysSql);

// The ways that took money: those whose total by `totalSql(way)` (a statement of one value),
// taken whole (halves to even), is above 0, in the order given. Raises db::DbError.
QList<PayWay> WaysWithTakings(db::Connection &connection, const QList<PayWay> &ways,
                              const std::function<QString(const PayWay &way)> &totalSql);

// The pay-way columns of one band of a bill statement (one per way, in order). A way's per-bill
// sum goes under a generated inner alias (the prefix and its position), so no way's code or name
// has to be a valid SQL name; its shown alias goes through controls::bandedAlias. The caption is
// the way's trimmed name (its code when the name is empty); a caption that an earlier way of the
// band, or one of the band's own columns (`taken`), already shows, compared without regard to
// case, gets the way's code added ("现金(03)"), so that two ways never share one column name.
class PayWayColumns
{
public:
    PayWayColumns(const QList<PayWay> &ways, const QString &band, const QString &innerPrefix = QStringLiteral("PW"),
                  const QStringList &taken = {});

    const QList<PayWayColumn> &columns() const { return m_columns; }
    bool isEmpty() const { return m_columns.isEmpty(); }

    // "(<codeField>='<PW_No>')", the code quoted.
    static QString codeIs(const PayWay &way, const QString &codeField);
    // Per column: "Sum(Case When <condition> And (<codeField>='<PW_No>') Then <value> Else 0 End) <inner>",
    // joined by ",".
    QString innerSums(const QString &lineCondition, const QString &value, const QString &codeField) const;
    // Per column: "IsNull(<inner>,0) <alias>", joined by ",".
    QString outerColumns(const QString &innerTable = {}) const;

private:
    QList<PayWayColumn> m_columns;
};
