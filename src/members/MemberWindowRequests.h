#pragma once

#include <QLatin1String>

// What the member lists hand to the member windows they open through the window registry.
//
// TfrmViewVipInfo ("查看会员资料") and TfrmViewVipMobileMsg ("查看已发短信"): the argument is the
// card's VCM_ID.
//
// TfrmSendMobileMsgOfVip ("发送短信--会员"): the argument is the chosen card's VCM_ID for a single
// send, empty for the whole list; the options below carry the rest.
namespace MemberSmsOptions {
// QString: the member query's statement as last run (its list's query).
inline constexpr QLatin1String Statement("Statement");
// QString: the guest name shown in "接收客人:" (single send only).
inline constexpr QLatin1String GuestName("GuestName");
// int: the year and month of the query's "过生日在" start date; 0 and 0 without a birthday range.
inline constexpr QLatin1String BirthdayYear("BirthdayYear");
inline constexpr QLatin1String BirthdayMonth("BirthdayMonth");
// QString: "yyyy年M月" of that date for "生日:", empty without a birthday range.
inline constexpr QLatin1String BirthdayText("BirthdayText");
// QDate: the birthday range itself (null without one): a member's birthday date is its
// occurrence inside the range (12-20 … 01-10: January birthdays fall in the next year).
inline constexpr QLatin1String BirthdayBegin("BirthdayBegin");
inline constexpr QLatin1String BirthdayEnd("BirthdayEnd");
} // namespace MemberSmsOptions

// TfrmSendMobileMsg ("发送短信"): the options name the recipient; after an accepted dialog the
// caller reads the Qt properties below from the window.
namespace ComposeSmsOptions {
// QString: the member's name, or "批量发送" for a batch.
inline constexpr QLatin1String RecipientName("RecipientName");
// QString: the recipient's mobile number (the current row's for a batch).
inline constexpr QLatin1String MobileNo("MobileNo");
// bool: a batch over the whole list.
inline constexpr QLatin1String Batch("Batch");
} // namespace ComposeSmsOptions

namespace ComposeSmsResult {
// QString: the text as typed.
inline constexpr const char *MessageText = "messageText";
// bool: "指定时间发送" chosen (else "立即发送").
inline constexpr const char *SendAtTime = "sendAtTime";
// QDate: "发送日期:".
inline constexpr const char *SendDate = "sendDate";
// int: "发送时间:" and "到:", whole hours 0 to 24.
inline constexpr const char *BeginHour = "beginHour";
inline constexpr const char *EndHour = "endHour";
} // namespace ComposeSmsResult
