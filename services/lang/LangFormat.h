#pragma once
// Fills numbered placeholders in a localised text.

#include <string>
#include <vector>

namespace varunel {

// "{0}", "{1}", ... become args[0], args[1], ...; "{{" and "}}" stand for one literal brace. A placeholder
// numbering past the arguments, or a stray brace, is a table error: it is logged once per call, naming
// `key` and what was written, and left in the result as written.
std::string FormatLangText(const std::string& text, const std::vector<std::string>& args, const std::string& key);

}  // namespace varunel
