#include "save/SaveFormatHelpers.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/json/JsonWriter.h"

namespace varunel::Expand {
namespace {

std::optional<double> ParseDecimal(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // std::from_chars accepts no leading plus, so one is dropped here: "+5" reads as 5, while
    // "++5" is refused.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    double result = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
    // The number must use up the whole text, so "12abc" is refused; from_chars also accepts "inf"
    // and "nan", hence the finite test.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(result)) return std::nullopt;
    return result;
}

}  // namespace

DateTime Now() {
    const auto utc = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(utc);
    std::tm local{};
    // If the local time cannot be determined, the offset is 0 and the result is the UTC reading.
    const std::chrono::seconds offset(localtime_r(&seconds, &local) != nullptr ? local.tm_gmtoff : 0);
    return DateTime(std::chrono::duration_cast<Ticks>(utc.time_since_epoch() + offset));
}

double GetTimeStamp(DateTime dateTime) {
    const Ticks since = dateTime.time_since_epoch() - std::chrono::hours(8);
    // Dividing as double keeps the fraction: 15000 ticks give 1.5.
    return static_cast<double>(since.count()) / 10000.0;
}

double ToDouble(const Json& value) {
    if (value.is_null()) return 0;
    if (value.is_number()) return value.get<double>();
    std::string text;
    if (value.is_string()) {
        text = value.get_ref<const std::string&>();
    } else {
        try {
            text = WriteJson(value);
        } catch (const JsonWriteError& e) {
            // The failure message takes the place of the text, so this case goes through the same
            // parse and log below.
            text = e.what();
        }
    }
    if (const std::optional<double> number = ParseDecimal(text)) return *number;
    Log::Error("ToDouble ERROR" + text);
    return 0;
}

double ToDouble(const Json* value) { return value ? ToDouble(*value) : 0.0; }

}  // namespace varunel::Expand
