#pragma once
// Time stamps and clock texts. The local clock (DateTime, Now) and the save copies' time stamp
// (GetTimeStamp) come with the save format (save/SaveFormatHelpers.h).

#include <string>

#include "save/SaveFormatHelpers.h"

namespace varunel::Expand {

// Whole seconds (truncated) from 1970-01-01 00:00:00 UTC, taken as local time, to `value`: for a local time
// this is its Unix time in seconds. The zone's offset at 1970-01-01 is used, as in ConvertTimestamp, so the
// two are exact inverses.
int ToTimeStamp(DateTime value);
// 1970-01-01 00:00:00 UTC, taken as local time, plus `timestamp` seconds.
DateTime ConvertTimestamp(int timestamp);

// "h:m:s" with plain numbers: 3725 -> "1:2:5", 60 -> "0:1:0".
std::string FormatSecondHMS(int second);
// "m:s" with plain numbers, minutes not wrapped: 59 -> "0:59", 3725 -> "62:5".
std::string FormatSecondMS(int second);
// "hh:mm:ss" (haveHour) or "mm:ss", each part at least two digits: 3725, true -> "01:02:05";
// 65, false -> "01:05"; 3600, false -> "60:00".
std::string GetTime(int time, bool haveHour);

}  // namespace varunel::Expand
