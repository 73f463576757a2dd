#pragma once
// Time stamps and clock texts.

#include <chrono>
#include <cstdint>
#include <ratio>
#include <string>

namespace varunel::Expand {

// A tick is 100 ns, the unit the save format's time stamps are defined in.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
// A local wall-clock date and time: counted from 1970-01-01 00:00:00 on the local clock, not in UTC.
using DateTime = std::chrono::local_time<Ticks>;

// The current local wall-clock time (the system clock shifted by the zone's present UTC offset).
DateTime Now();

// Milliseconds, with fraction, from 1970-01-01 08:00:00 to `dateTime` on the same clock: the save copies'
// time stamp. For the current local time at UTC+8 this is the Unix time in milliseconds.
double GetTimeStamp(DateTime dateTime);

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
