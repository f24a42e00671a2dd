#pragma once

#include "controls/QueryFilterValues.h"

#include <QDate>
#include <QString>

// The client list's filters as conditions on ClientMaster, and the list's statement. The
// conditions are built from nothing on every query, in a fixed order, and the SMS window takes
// them as the selection of a batch send.
namespace clients {

// The filters of the client list, by the names its description gives them.
namespace ClientFilter {
inline constexpr QLatin1String Name("name");                 // "姓名*"
inline constexpr QLatin1String Mobile1("mobile1");           // "手机号1*"
inline constexpr QLatin1String Mobile2("mobile2");
inline constexpr QLatin1String Mobile3("mobile3");
inline constexpr QLatin1String ReserveClerk("reserveClerk"); // "订房经理:"
inline constexpr QLatin1String Months("months");             // "未抵店月数"
inline constexpr QLatin1String ConsumeOn("consumeOn");       // "消费额:" and its pair
inline constexpr QLatin1String Consume("consume");
inline constexpr QLatin1String TimesOn("timesOn");           // "到店次:" and its pair
inline constexpr QLatin1String Times("times");
inline constexpr QLatin1String Vip("vip");                   // "会员": <全部>, 会员 (1), 非会员 (0)
inline constexpr QLatin1String CreateFlag("createFlag");     // "建档": <全部>, 自动 (0), 人工录入 (1)
inline constexpr QLatin1String BirthYear("birthYear");       // "生日:" year
inline constexpr QLatin1String BirthMonth("birthMonth");     // month: <全部>, "1" to "12"
inline constexpr QLatin1String AfterOn("afterOn");           // "营业日期大于" and its date
inline constexpr QLatin1String After("after");
inline constexpr QLatin1String BeforeOn("beforeOn");         // "营业日期小于" and its date
inline constexpr QLatin1String Before("before");
} // namespace ClientFilter

// The latest visit date a client may have to count as away for `months` whole months: the
// business date that many months back, a day the shorter month lacks taken as its last day
// (2024-05-31 less 3 months is 2024-02-29).
QDate awaySince(const QDate &businessDate, int months);

// " And (…)" clauses of the filled filters, in the list's order: name, "订房经理:", months away,
// consumption, visits, member flag, creation kind, the phone group, birthday month, visit dates.
// Every typed text goes in as a quoted literal with the LIKE wildcards taken literally.
QString clientConditions(const controls::QueryFilterValues &values, const QDate &businessDate);

// The birthday month chosen (1-12), 0 for "<全部>"; and the year shown beside it.
int birthdayMonth(const controls::QueryFilterValues &values);
int birthdayYear(const controls::QueryFilterValues &values);

// Every ClientMaster column with the three display texts (CM_VipFlag_Name "√", CM_NotAutoDel_Name
// "√", CM_CreateFlag_Name "自动"/"录入"), of the clients with CM_ID > 0 and the conditions.
QString clientListStatement(const QString &conditions);

} // namespace clients
