#include "pickers/StaffNames.h"

namespace pickers {

QString distinguishedName(const QString &name, const QString &number)
{
    return distinguishedName(name, name, number);
}

QString distinguishedName(const QString &shown, const QString &name, const QString &number)
{
    // The names borne twice are read once per statement, not once per row.
    return QStringLiteral("Case When IsNull(%3,'')<>'' And %2 In (Select DA_XingMing From RS_DangAn Group By DA_XingMing "
                          "Having Count(*)>1) Then %1+'('+%3+')' Else %1 End")
        .arg(shown, name, number);
}

} // namespace pickers
