#include "bills/PayWayColumns.h"

#include "controls/BandedLayout.h"
#include "controls/TakenWhole.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"

#include <QSet>

QList<PayWay> ReadPayWays(db::Connection *connection, const QString &waysSql)
{
    QList<PayWay> ways;
    db::Dataset query(connection);
    query.open(waysSql);
    for (query.first(); !query.eof(); query.next())
        ways.append({query.fieldByName(QStringLiteral("PW_No")).asString(), query.fieldByName(QStringLiteral("PW_Name")).asString()});
    return ways;
}

QList<PayWay> WaysWithTakings(db::Connection &connection, const QList<PayWay> &ways,
                              const std::function<QString(const PayWay &way)> &totalSql)
{
    QList<PayWay> taken;
    for (const PayWay &way : ways) {
        const db::ResultSet total = connection.query(totalSql(way));
        if (total.rowCount() > 0 && total.columnCount() > 0 && controls::takenWhole(total.at(0, 0)) > 0)
            taken.append(way);
    }
    return taken;
}

PayWayColumns::PayWayColumns(const QList<PayWay> &ways, const QString &band, const QString &innerPrefix, const QStringList &taken)
{
    QSet<QString> shown;
    for (const QString &caption : taken)
        shown.insert(caption.toLower());
    for (int i = 0; i < ways.size(); ++i) {
        PayWayColumn column;
        column.way = ways[i];
        column.inner = innerPrefix + QString::number(i);
        const QString name = ways[i].name.trimmed();
        column.caption = name.isEmpty() ? ways[i].code.trimmed() : name;
        if (shown.contains(column.caption.toLower()))
            column.caption += u'(' + ways[i].code.trimmed() + u')';
        shown.insert(column.caption.toLower());
        column.alias = controls::bandedAlias(band, column.caption, true);
        m_columns.append(column);
    }
}

QString PayWayColumns::codeIs(const PayWay &way, const QString &codeField)
{
    return QStringLiteral("(%1=%2)").arg(codeField, db::sqlQuote(way.code));
}

QString PayWayColumns::innerSums(const QString &lineCondition, const QString &value, const QString &codeField) const
{
    QStringList sums;
    for (const PayWayColumn &column : m_columns)
        sums << QStringLiteral("Sum(Case When %1 And %2 Then %3 Else 0 End) %4")
                    .arg(lineCondition, codeIs(column.way, codeField), value, column.inner);
    return sums.join(u',');
}

QString PayWayColumns::outerColumns(const QString &innerTable) const
{
    const QString prefix = innerTable.isEmpty() ? QString() : innerTable + u'.';
    QStringList columns;
    for (const PayWayColumn &column : m_columns)
        columns << QStringLiteral("IsNull(%1%2,0) %3").arg(prefix, column.inner, column.alias);
    return columns.join(u',');
}
