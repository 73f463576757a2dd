#pragma once
// Reads the language table text: a JSON array of rows {"key": ..., "<language code>": text, ...}.

#include <string>
#include <string_view>
#include <vector>

#include "services/lang/LangDictionary.h"

namespace varunel {

// The texts of `language`, in table order. Rows without a member for `language` are skipped. Bad rows (not
// an object, no "key", a key or text that is not a string, a repeated key) stop the reading there: the
// rows before stay and one error line names the row index and the fault. Text that is not a JSON array
// gives an empty table and one error line. `source` names the table in those lines.
LangDictionary ReadLangTable(std::string_view text, const std::string& language,
                             const std::string& source = "language table");

// The language codes the table has texts in: every member name but "key" of its object rows, in order of
// first appearance. Text that is not a JSON array gives none. Logs nothing.
std::vector<std::string> LanguageCodes(std::string_view text);

}  // namespace varunel
