#pragma once
#include <QLatin1String>

// Named options (WindowRequest::options) with which the client list opens its follow-up windows
// through the window registry, so that the list includes none of their headers.

// TfrmClientHeBing, the merge choice: its argument is empty.
namespace ClientMergeOptions {
// QString: the client list's last statement; the choice lists show its rows in its order.
inline constexpr QLatin1String ClientListStatement("ClientListStatement");
} // namespace ClientMergeOptions

// TfrmSendMobileMsgOfHisClient, the client SMS window: its argument is empty.
namespace ClientSmsOptions {
// QString: the conditions of the last client query (" And (...)" clauses, possibly empty), which
// select the recipients of a batch send.
inline constexpr QLatin1String ClientConditions("ClientConditions");
// int: the client of a single send (its CM_ID); absent or 0 for a batch send.
inline constexpr QLatin1String ClientId("ClientId");
// QString: that client's name, shown as the receiver.
inline constexpr QLatin1String ClientName("ClientName");
// int, int: the birthday selection of the query (year, month 1-12); absent or 0 when the query's
// birthday month was "<全部>".
inline constexpr QLatin1String BirthdayYear("BirthdayYear");
inline constexpr QLatin1String BirthdayMonth("BirthdayMonth");
} // namespace ClientSmsOptions
