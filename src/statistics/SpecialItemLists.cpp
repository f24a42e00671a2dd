#include "statistics/SpecialItemLists.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"
#include "db/WriteTransaction.h"

#include <QSet>

namespace specials {

namespace {

// A list's table and columns, so that both lists add the same way.
struct ListTable
{
    QString table;
    QString numberColumn;
    QString typeColumn;
};

const ListTable FoodList{QStringLiteral("SpecialFood"), QStringLiteral("SF_FoodNo"), QStringLiteral("SF_FoodType")};
const ListTable GoodsList{QStringLiteral("SpecialHuoPin"), QStringLiteral("SHP_HuoPinNo"), QStringLiteral("SHP_HuoPinType")};

// Numbers compare as the database compares codes: without regard to case or trailing blanks.
QString keyOf(const QString &number)
{
    return number.trimmed().toCaseFolded();
}

// `numbers` are already valid literals of the number column (quoted codes or whole numbers).
int addToList(db::Connection &connection, const ListTable &list, int type, const QList<QPair<QString, QString>> &numbers)
{
    db::WriteTransaction transaction(connection);
    QSet<QString> onList;
    const db::ResultSet present = connection.query(QStringLiteral("Select %1 From %2 Where %3=%4")
                                                       .arg(list.numberColumn, list.table, list.typeColumn)
                                                       .arg(type));
    for (int row = 0; row < present.rowCount(); ++row)
        onList.insert(keyOf(present.at(row, 0).toString()));
    int added = 0;
    for (const auto &[key, literal] : numbers) {
        if (onList.contains(key))
            continue;
        connection.execute(QStringLiteral("Insert Into %1 (%2,%3) Values (%4,%5)")
                               .arg(list.table, list.numberColumn, list.typeColumn, literal)
                               .arg(type));
        onList.insert(key);
        ++added;
    }
    transaction.commit();
    return added;
}

} // namespace

QString createSpecialFoodTableSql()
{
    return QStringLiteral(" IF NOT exists(SELECT name FROM syscolumns WHERE id = object_id('SpecialFood'))"
                          " create TABLE SpecialFood ("
                          "SF_ID numeric(12) identity(1,1) not null,"
                          "SF_FoodNo varchar(6) not null,"
                          "SF_FoodType tinyint not null,"
                          "constraint PK_SpecialFood primary key nonclustered (SF_ID))");
}

QString createSpecialGoodsTableSql()
{
    return QStringLiteral(" IF NOT exists(SELECT name FROM syscolumns WHERE id = object_id('SpecialHuoPin'))"
                          " create TABLE SpecialHuoPin ("
                          "SHP_ID numeric(12) identity(1,1) not null,"
                          "SHP_HuoPinNo int not null,"
                          "SHP_HuoPinType tinyint not null,"
                          "constraint PK_SpecialHuoPin primary key nonclustered (SHP_ID))");
}

void ensureSpecialFoodTable(db::Connection &connection)
{
    connection.execute(createSpecialFoodTableSql());
}

void ensureSpecialGoodsTable(db::Connection &connection)
{
    connection.execute(createSpecialGoodsTableSql());
}

int addSpecialFoods(db::Connection &connection, int type, const QStringList &foodNumbers)
{
    QList<QPair<QString, QString>> numbers;
    for (const QString &number : foodNumbers)
        numbers.append({keyOf(number), db::sqlQuote(number.trimmed())});
    return addToList(connection, FoodList, type, numbers);
}

int addSpecialGoods(db::Connection &connection, int type, const QStringList &goodsNumbers)
{
    QList<QPair<QString, QString>> numbers;
    for (const QString &number : goodsNumbers) {
        bool whole = false;
        const int value = number.trimmed().toInt(&whole);
        if (!whole)
            throw db::DbError(db::DbErrorKind::Other, QStringLiteral("货品编号不正确: ") + number);
        numbers.append({QString::number(value), QString::number(value)});
    }
    return addToList(connection, GoodsList, type, numbers);
}

} // namespace specials
