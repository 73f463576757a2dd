/*
 * Packs a dotted version text into one int and unpacks it again. The minor and patch parts get
 * three decimal digits each, so comparing two packed numbers orders the versions by major, then
 * minor, then patch.
 */
#include "online_config/data/VersionText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/base/Log.h"

namespace varunel::onlineconfig::Expand {

std::optional<int> StringToNumberVersion(std::string_view version) {
    std::int64_t parts[3] = {};
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t dot = start > version.size() ? start : std::min(version.find('.', start), version.size());
        // A text that runs out of parts leaves start past the end: "1.2" sets it to 4 with size 3,
        // so the third part is empty and the text is refused.
        const std::string_view part = start > version.size() ? std::string_view() : version.substr(start, dot - start);
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), parts[i]);
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() || parts[i] < 0 ||
            (i > 0 && parts[i] > 999)) {
            Log::Error("版本号格式不对（需要三段数字，如 1.2.3）：\"" + std::string(version.substr(0, 64)) + "\"");
            return std::nullopt;
        }
        start = dot + 1;
    }
    const std::int64_t number = parts[0] * 1000000 + parts[1] * 1000 + parts[2];
    // The largest text accepted is 2147.483.647; 2147.483.648 passes the first test but not the
    // second.
    if (parts[0] > std::numeric_limits<int>::max() / 1000000 || number > std::numeric_limits<int>::max()) {
        Log::Error("版本号太大：\"" + std::string(version.substr(0, 64)) + "\"");
        return std::nullopt;
    }
    return static_cast<int>(number);
}

std::string NumberToStringVersion(int version) {
    return std::to_string(version / 1000000) + "." + std::to_string(version % 1000000 / 1000) + "." +
           std::to_string(version % 1000);
}

}  // namespace varunel::onlineconfig::Expand
