#include "BillQueriesFixture.h"

#include "db/SqlQuote.h"

#include <QStringList>

void BillQueriesFixture::SetUp()
{
    BillsFixture::SetUp();
    exec(QStringLiteral("insert into RoomRegion (RR_ID, RR_Name) values (1, '一楼'), (2, '二楼')"));
    insert(QStringLiteral("OK_Room"), {{"R_No", "V01"}, {"RR_ID", 1}, {"R_RoomType", 0}, {"R_CountSales", 1}});
    insert(QStringLiteral("OK_Room"), {{"R_No", "B01"}, {"RR_ID", 2}, {"R_RoomType", 1}, {"R_CountSales", 1}});
    insert(QStringLiteral("OK_Room"), {{"R_No", "Q01"}, {"RR_ID", 2}, {"R_RoomType", 2}, {"R_CountSales", 0}});
}

void BillQueriesFixture::insert(const QString &table, Values values)
{
    QStringList columns, literals;
    for (const auto &[column, value] : values) {
        columns << QString::fromLatin1(column);
        literals << db::sqlLiteral(value);
    }
    exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns.join(QLatin1Char(',')), literals.join(QLatin1Char(','))));
}

QStringList BillQueriesFixture::rows(const QString &tsql)
{
    return rows(tsql, QString());
}

QStringList BillQueriesFixture::rows(const QString &tsql, const QString &columns)
{
    QStringList out;
    const db::ResultSet rs = connection.query(tsql);
    QList<int> picked;
    for (const QString &name : columns.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        int index = -1;
        for (int column = 0; column < rs.columnCount(); ++column) {
            if (rs.fields[column].name.compare(name, Qt::CaseInsensitive) == 0)
                index = column;
        }
        EXPECT_GE(index, 0) << "no column " << name.toStdString();
        picked << index;
    }
    if (picked.isEmpty()) {
        for (int column = 0; column < rs.columnCount(); ++column)
            picked << column;
    }
    for (int row = 0; row < rs.rowCount(); ++row) {
        QStringList values;
        for (const int column : picked) {
            const QVariant value = rs.at(row, column);
            values << (value.isNull() ? QStringLiteral("NULL") : value.toString());
        }
        out << values.join(QLatin1Char('|'));
    }
    return out;
}
