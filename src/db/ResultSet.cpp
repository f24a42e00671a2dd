#include "db/ResultSet.h"

namespace db {

FieldType fieldTypeFromDeclared(const QString &declaredType)
{
    const QString t = declaredType.trimmed().toLower();
    if (t == u"date")
        return FieldType::Date;
    if (t.startsWith(u"datetime") || t == u"smalldatetime" || t == u"timestamp")
        return FieldType::DateTime;
    if (t == u"bit" || t == u"bool" || t == u"boolean")
        return FieldType::Boolean;
    if (t.contains(u"int"))
        return FieldType::Integer;
    if (t.contains(u"real") || t.contains(u"floa") || t.contains(u"doub") || t.contains(u"money")
        || t.startsWith(u"numeric") || t.startsWith(u"decimal"))
        return FieldType::Float;
    if (t.contains(u"blob") || t == u"image" || t.startsWith(u"varbinary") || t.startsWith(u"binary"))
        return FieldType::Blob;
    return FieldType::String;
}

} // namespace db
