#include "WeekFixture.h"

#include "controls/BandedResultGrid.h"
#include "controls/QueryWindow.h"
#include "db/Schema.h"
#include "db/SqlQuote.h"

void WeekFixture::SetUp()
{
    BillsFixture::SetUp();
    exec(QStringLiteral("insert into PayWay (PW_No, PW_Name, PW_NotSum) values ('01', N'现金', 0);"
                        "insert into PayWay (PW_No, PW_Name, PW_NotSum) values ('02', N'会员卡', 0);"
                        "insert into PayWay (PW_No, PW_Name, PW_NotSum) values ('05', N'挂账', 1)"));
}

QString WeekFixture::connectionString() const
{
    return db::Schema::connectionStringFor(databaseFile(), QString::fromUtf8("简体中文"));
}

void WeekFixture::insert(const QString &table, Values values)
{
    QStringList columns, literals;
    for (const auto &[column, value] : values) {
        columns << QString::fromLatin1(column);
        literals << db::sqlLiteral(value);
    }
    exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns.join(u','), literals.join(u',')));
}

void WeekFixture::addLine(const QString &billId, const QString &date, const QString &flag, const QString &code, double price,
                          double quantity, double disRate, int autoFreed)
{
    if (scalar(QStringLiteral("select count(*) from His_Master where MT_ID=%1").arg(db::sqlQuote(billId))) == QStringLiteral("0"))
        insert(QStringLiteral("His_Master"), {{"MT_ID", billId}, {"R_No", "V01"}, {"MT_Date", date}, {"MT_State", "O"}});
    insert(QStringLiteral("His_Folio"), {{"MT_ID", billId}, {"F_Flag", flag}, {"FD_No", code}, {"F_Price", price},
                                         {"F_Quantity", quantity}, {"F_DisRate", disRate}, {"F_AutoFreed", autoFreed},
                                         {"F_IfPackChild", 0}});
}

QStringList WeekFixture::gridRows(controls::QueryWindow &window)
{
    QStringList rows;
    const db::Dataset &result = window.dataset();
    for (int row = 0; row < result.recordCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < result.fieldDefs().size(); ++column) {
            const QVariant value = result.valueAt(row, column);
            cells << (value.isNull() ? QStringLiteral("NULL") : value.toString());
        }
        rows << cells.join(u'|');
    }
    return rows;
}

QStringList WeekFixture::gridCaptions(controls::QueryWindow &window)
{
    QStringList captions;
    const controls::BandedLayout &layout = window.grid()->layout();
    for (const controls::BandedColumn &column : layout.columns)
        captions << layout.bands.at(column.band).caption + u'/' + column.caption;
    return captions;
}
