#pragma once

#include <QLatin1String>

// What the member lists hand to the member windows they open through the window registry (the
// windows read the same names).
//
// TfrmViewVipInfo ("查看会员资料") and TfrmViewVipMobileMsg ("查看已发短信"): the argument is the
// card's VCM_ID.
namespace members {

// TfrmSendMobileMsgOfVip ("发送短信--会员"): the argument is the chosen card's VCM_ID for a
// single send, empty for the whole list; the options below carry the rest.
namespace SendToMembers {
// QString: the member query's statement as last run (its list's query).
inline constexpr QLatin1String Statement("Statement");
// QString: the guest name shown in "接收客人:" (single send only).
inline constexpr QLatin1String GuestName("GuestName");
// QDate, QDate: the query's "过生日在" range when both ends are filled (the selection year and
// month are the start's; a member's birthday date is its occurrence inside the range, so that
// for 12-20 … 01-10 January birthdays fall in the next year). Absent without a range.
inline constexpr QLatin1String BirthdayFrom("BirthdayFrom");
inline constexpr QLatin1String BirthdayTo("BirthdayTo");
} // namespace SendToMembers

// TfrmSendMobileMsg ("发送短信"): the argument is the member's name, or "批量发送" for a batch;
// the options name the number and the mode. After an accepted dialog the caller reads the Qt
// properties of ComposeResult from the window.
namespace ComposeDialog {
// QString: the recipient's mobile number (the current row's for a batch).
inline constexpr QLatin1String MobileNo("MobileNo");
// bool: a batch over the whole list.
inline constexpr QLatin1String Batch("Batch");
} // namespace ComposeDialog

namespace ComposeResult {
// QString: the text as typed.
inline constexpr const char *MessageText = "messageText";
// bool: "指定时间发送" chosen (else "立即发送").
inline constexpr const char *SendAtTime = "sendAtTime";
// QDate: "发送日期:".
inline constexpr const char *SendDate = "sendDate";
// int: "发送时间:" and "到:", whole hours 0 to 24.
inline constexpr const char *BeginHour = "beginHour";
inline constexpr const char *EndHour = "endHour";
} // namespace ComposeResult

} // namespace members
