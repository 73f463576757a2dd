/*
 * Converts between local dates and whole seconds, and writes second counts as clock texts. Both
 * date conversions measure from LocalEpoch, so they must keep sharing it to stay inverses. The
 * FormatSecond functions print plain numbers, while GetTime pads its parts through TwoDigits.
 */
#include "services/ExpandTime.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>

namespace varunel::Expand {
namespace {

using std::chrono::seconds;

// The zone's offset from UTC at the instant `utcSeconds`, as localtime_r reports it.
seconds UtcOffsetAt(std::time_t utcSeconds) {
    std::tm local{};
    // If the local time cannot be worked out, the zone is treated as UTC.
    if (localtime_r(&utcSeconds, &local) == nullptr) return seconds(0);
    return seconds(local.tm_gmtoff);
}

// 1970-01-01 00:00:00 UTC on the local clock.
DateTime LocalEpoch() { return DateTime(std::chrono::duration_cast<Ticks>(UtcOffsetAt(0))); }

// The sign goes on after the padding, so -5 becomes "-05".
std::string TwoDigits(std::int64_t v) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return v < 0 ? "-" + digits : digits;
}

}  // namespace

int ToTimeStamp(DateTime value) {
    const Ticks since = value - LocalEpoch();
    return static_cast<int>(since.count() / 10000000);  // integer division truncates toward zero
}

DateTime ConvertTimestamp(int timestamp) { return LocalEpoch() + seconds(timestamp); }

std::string FormatSecondHMS(int second) {
    int m = 0;
    int s = second;
    // Values below 60 are not split, so a negative count stays whole in the seconds: -75 gives
    // "0:0:-75".
    if (second >= 60) {
        m = second / 60;
        s = second % 60;
    }
    int h = 0;
    if (m >= 60) {
        h = m / 60;
        m = m % 60;
    }
    return std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s);
}

std::string FormatSecondMS(int second) {
    int m = 0;
    int s = second;
    if (second >= 60) {
        m = second / 60;
        s = second % 60;
    }
    return std::to_string(m) + ":" + std::to_string(s);
}

std::string GetTime(int time, bool haveHour) {
    const double t = time;
    if (haveHour) {
        // Rounding down puts the sign of a negative time on the hours alone: -5 gives h = -1, m =
        // 59, s = 55, written "-01:59:55".
        const double h = std::floor(t / 3600.0);
        const double m = std::floor(t / 60.0 - 60.0 * h);
        const double s = std::floor(t - 60.0 * m - 3600.0 * h);
        return TwoDigits(static_cast<std::int64_t>(h)) + ":" + TwoDigits(static_cast<std::int64_t>(m)) + ":" +
               TwoDigits(static_cast<std::int64_t>(s));
    }
    const double m = std::floor(t / 60.0);
    const double s = std::floor(t - 60.0 * m);
    return TwoDigits(static_cast<std::int64_t>(m)) + ":" + TwoDigits(static_cast<std::int64_t>(s));
}

}  // namespace varunel::Expand
