#pragma once

#include <QLatin1String>

// Options of a request for the windows the business summary opens for the bill of its current
// row (TfrmModifyTiCheng, TfrmModifyReserveClerk); the request's argument is the bill id.
namespace SummaryRowOptions {
// bool: the row's date is not the business date, so the bill is in His_Master, not Master.
inline constexpr QLatin1String IsHistory("IsHistory");
// text: the room of the row ("基本信息_房台号_N").
inline constexpr QLatin1String RoomNo("RoomNo");
// text: the reservation salesman of the row ("N_订房人_N").
inline constexpr QLatin1String ReserveClerk("ReserveClerk");
// text: the 返房人 of the row ("N_返房人_N").
inline constexpr QLatin1String RewardClerk("RewardClerk");
// number: the performance amount of the row ("业务提成_提成额_Y").
inline constexpr QLatin1String TiChengJinE("TiChengJinE");
} // namespace SummaryRowOptions
