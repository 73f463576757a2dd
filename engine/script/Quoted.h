#pragma once
// How a script's messages show a word, a path or a name they quote.

#include <string>
#include <string_view>

namespace varunel {

inline std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace varunel
