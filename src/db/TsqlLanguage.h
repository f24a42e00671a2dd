#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace db {

// A language of the server as its sys.syslanguages row defines it: the names DATENAME gives
// for months and weekdays, the short month names of the date styles 0, 100, 9 and 109, and
// the first day of the week that DATEPART(weekday) counts from. The embedded engine knows
// us_english (the default) and 简体中文; docs/embedded-engine.md names the rows' source.
struct TsqlLanguage
{
    QString name;
    QString alias;
    int dateFirst = 7;        // 1 Monday … 7 Sunday
    QStringList months;       // January … December
    QStringList shortMonths;  // January … December
    QStringList days;         // Monday … Sunday

    static const TsqlLanguage &usEnglish();
    static const TsqlLanguage &simplifiedChinese();
    // By name or alias ("us_english", "English", "简体中文", "Simplified Chinese"), without
    // regard to case; an empty name is us_english. Null for a language the engine lacks.
    static const TsqlLanguage *find(QStringView name);

    // DATEPART(weekday) of a day whose SQL Server weekday under DATEFIRST 7 is `sundayBased`
    // (1 Sunday … 7 Saturday).
    int weekdayNumber(int sundayBased) const;
    // DATENAME(weekday) of that day.
    const QString &weekdayName(int sundayBased) const;
};

} // namespace db
