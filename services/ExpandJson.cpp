/*
 * Reads numbers out of JSON values without failing: a value of the wrong kind gives 0 or false.
 * AsInteger settles what counts as a 32-bit integer for ToInt, ToFloat and IsVector, while
 * TruncateToInt narrows doubles for ToInt and TOLong. The kind is tested before the value is
 * fetched.
 */
#include "services/ExpandJson.h"

#include <cmath>
#include <limits>
#include <optional>

namespace varunel::Expand {
namespace {

// The value of a JSON integer that fits in 32 bits.
std::optional<int> AsInteger(const Json& value) {
    // Unsigned values go first because is_number_integer accepts them too, and fetching a huge one
    // as signed would change its value.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(v);
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
    }
    return std::nullopt;
}

int TruncateToInt(double v) {
    if (std::isnan(v)) return 0;
    // Converting a double outside the int range is undefined, so the bounds are tested before the
    // cast: 3e9 gives 2147483647, -2.9 gives -2.
    if (v >= 2147483647.0) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

int ToInt(const Json& value) {
    if (const std::optional<int> v = AsInteger(value)) return *v;
    if (value.is_number_float()) return TruncateToInt(value.get<double>());
    return 0;
}

std::int64_t TOLong(const Json& value) {
    if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return static_cast<std::int64_t>(v);
        return 0;
    }
    // A double saturates at the int range although the result is wider: 5e9 gives 2147483647, but
    // the integer 5000000000 is returned whole.
    if (value.is_number_float()) return TruncateToInt(value.get<double>());
    return 0;
}

float ToFloat(const Json& value) {
    if (const std::optional<int> v = AsInteger(value)) return static_cast<float>(*v);
    if (value.is_number_float()) {
        const double v = value.get<double>();
        constexpr double kMax = std::numeric_limits<float>::max();
        if (v > kMax) return std::numeric_limits<float>::infinity();
        if (v < -kMax) return -std::numeric_limits<float>::infinity();
        return static_cast<float>(v);
    }
    return 0;
}

bool IsVector(const Json& value) {
    if (!value.is_array() || value.size() < 3) return false;
    const Json& first = value.front();
    return first.is_number_float() || AsInteger(first).has_value();
}

}  // namespace varunel::Expand
