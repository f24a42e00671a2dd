#include "controls/DepartmentChoices.h"

#include "db/Dataset.h"

namespace controls {

QString dottedDepartmentName(const QString &name, int level)
{
    return QString(qMax(0, 2 * level - 2), u'.') + name;
}

QList<FilterChoice> loadDepartmentChoices(db::Connection &connection)
{
    db::Dataset query(&connection);
    query.open(QStringLiteral(" select BM_NO,BM_Name,BM_DengJi from RS_BuMen"));
    QList<FilterChoice> choices;
    for (query.first(); !query.eof(); query.next()) {
        choices.append({dottedDepartmentName(query.fieldByName(QStringLiteral("BM_Name")).asString(),
                                             query.fieldByName(QStringLiteral("BM_DengJi")).asInteger()),
                        query.fieldByName(QStringLiteral("BM_NO")).asString()});
    }
    return choices;
}

} // namespace controls
