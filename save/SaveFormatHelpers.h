#pragma once
// The two helpers of the library Expand that belong to the save format: the time stamp every saved copy
// carries and the number reading that orders copies by it. They live beside the save manager so that save/
// needs nothing but the engine; services/Expand.h includes them with the rest of the library.

#include <chrono>
#include <cstdint>
#include <ratio>

#include "engine/json/Json.h"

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

// Absent: 0. A number: its value. Anything else: its text (a string's content) read as a decimal number; text
// that is no number logs "ToDouble ERROR" followed by the text, and gives 0. Reads save time stamps.
double ToDouble(const Json& value);
double ToDouble(const Json* value);

}  // namespace varunel::Expand
