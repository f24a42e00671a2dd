#include "db/TsqlLanguage.h"

namespace db {

namespace {

QStringList split(const char *commaSeparated)
{
    return QString::fromUtf8(commaSeparated).split(u',');
}

} // namespace

const TsqlLanguage &TsqlLanguage::usEnglish()
{
    static const TsqlLanguage language{
        QStringLiteral("us_english"),
        QStringLiteral("English"),
        7,
        split("January,February,March,April,May,June,July,August,September,October,November,December"),
        split("Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec"),
        split("Monday,Tuesday,Wednesday,Thursday,Friday,Saturday,Sunday"),
    };
    return language;
}

const TsqlLanguage &TsqlLanguage::simplifiedChinese()
{
    static const TsqlLanguage language{
        QString::fromUtf8("简体中文"),
        QStringLiteral("Simplified Chinese"),
        7,
        split("一月,二月,三月,四月,五月,六月,七月,八月,九月,十月,十一月,十二月"),
        split("01,02,03,04,05,06,07,08,09,10,11,12"),
        split("星期一,星期二,星期三,星期四,星期五,星期六,星期日"),
    };
    return language;
}

const TsqlLanguage *TsqlLanguage::find(QStringView name)
{
    name = name.trimmed();
    if (name.isEmpty())
        return &usEnglish();
    for (const TsqlLanguage *language : {&usEnglish(), &simplifiedChinese()}) {
        if (name.compare(language->name, Qt::CaseInsensitive) == 0 || name.compare(language->alias, Qt::CaseInsensitive) == 0)
            return language;
    }
    return nullptr;
}

int TsqlLanguage::weekdayNumber(int sundayBased) const
{
    const int mondayBased = (sundayBased + 5) % 7 + 1; // 1 Monday … 7 Sunday
    return (mondayBased - dateFirst + 7) % 7 + 1;
}

const QString &TsqlLanguage::weekdayName(int sundayBased) const
{
    return days[(sundayBased + 5) % 7];
}

} // namespace db
