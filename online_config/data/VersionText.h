#pragma once
// Dotted version texts, as the version document and the app give them.

#include <optional>
#include <string>
#include <string_view>

namespace varunel::onlineconfig::Expand {

// "1.2.3" → 1002003 (a × 1000000 + b × 1000 + c from the first three parts; later parts are ignored).
// Nothing, with one error line naming the text, when it has fewer than three parts, a part that is not a
// plain decimal number, a minor or patch part above 999, or a result beyond the int range.
std::optional<int> StringToNumberVersion(std::string_view version);
// 1002003 → "1.2.3".
std::string NumberToStringVersion(int version);

}  // namespace varunel::onlineconfig::Expand
