#include "statistics/SpecialListTables.h"

namespace SpecialListTables {

QString specialFoodSql()
{
    return QStringLiteral(" IF NOT exists(SELECT name FROM syscolumns WHERE id = object_id('SpecialFood'))"
                          " create TABLE SpecialFood (SF_ID numeric(12) identity not null,"
                          " SF_FoodNo varchar(6) not null, SF_FoodType tinyint not null,"
                          " constraint PK_SpecialFood primary key nonclustered (SF_ID))");
}

QString specialGoodsSql()
{
    return QStringLiteral(" IF NOT exists(SELECT name FROM syscolumns WHERE id = object_id('SpecialHuoPin'))"
                          " create TABLE SpecialHuoPin (SHP_ID numeric(12) identity not null,"
                          " SHP_HuoPinNo int not null, SHP_HuoPinType tinyint not null,"
                          " constraint PK_SpecialHuoPin primary key nonclustered (SHP_ID))");
}

} // namespace SpecialListTables
