#include "pickers/StaffFilters.h"

#include "core/TextUtils.h"

namespace staff_filters {

namespace {

QString text(const db::Dataset &row, const QString &field)
{
    return row.fieldByName(field).asString().trimmed();
}

// The pinyin a search is matched against: the stored one, else the initials of the name.
QString pinyinOf(const db::Dataset &row, const QString &pinyinField, const QString &nameField)
{
    const QString stored = text(row, pinyinField);
    return stored.isEmpty() ? GetPinyinInitials(text(row, nameField)) : stored;
}

} // namespace

db::Dataset::FilterPredicate department(const QString &departmentCode)
{
    return [departmentCode](const db::Dataset &row) {
        return row.fieldByName(QStringLiteral("DA_BuMenBianHao")).asString().startsWith(departmentCode, Qt::CaseInsensitive);
    };
}

db::Dataset::FilterPredicate pinyin(const QString &namePinyin, const QString &aliasPinyin)
{
    if (namePinyin.isEmpty() && aliasPinyin.isEmpty())
        return {};
    return [namePinyin, aliasPinyin](const db::Dataset &row) {
        if (!namePinyin.isEmpty()
            && !pinyinOf(row, QStringLiteral("DA_XingMingPinYin"), QStringLiteral("DA_XingMing")).startsWith(namePinyin, Qt::CaseInsensitive))
            return false;
        if (!aliasPinyin.isEmpty()
            && !pinyinOf(row, QStringLiteral("DA_YiMingPinYin"), QStringLiteral("Da_YiMing")).startsWith(aliasPinyin, Qt::CaseInsensitive))
            return false;
        return true;
    };
}

} // namespace staff_filters
