/*
 * Reads the same JSON rows in two ways. The table reader is strict: it checks a row completely
 * before storing it and stops at the first fault, keeping what it has. The listing of language
 * codes is lenient: it passes over rows that are not objects and reports nothing.
 */
#include "services/lang/LangTable.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "engine/base/Log.h"
#include "engine/json/Json.h"

namespace varunel {
namespace {

// What is wrong with `row` for `language`, or nothing when it is fine (or merely lacks the language).
std::optional<std::string> RowFault(const Json& row, const std::string& language, const LangDictionary& table) {
    // The order matters: members are looked up only once the row is known to be an object, and the
    // key is checked before the language, so a bad key is a fault even in a row without this
    // language.
    if (!row.is_object()) return std::string("is ") + JsonKindName(row) + ", not an object {\"key\": ...}";
    const auto key = row.find("key");
    if (key == row.end()) return std::string("has no \"key\" member");
    if (!key->is_string()) return std::string("\"key\" is ") + JsonKindName(*key) + ", not a string";
    const auto text = row.find(language);
    // Leaves before the test for repeats, so a key may occur again in a row that lacks this
    // language. Reading "en", {"key":"a","en":"x"} followed by {"key":"a","fr":"y"} is accepted.
    if (text == row.end()) return std::nullopt;
    const std::string& name = key->get_ref<const std::string&>();
    if (!text->is_string())
        return "key \"" + name + "\": \"" + language + "\" is " + JsonKindName(*text) + ", not a string";
    if (table.Contains(name)) return "repeats the key \"" + name + "\"";
    return std::nullopt;
}

}  // namespace

LangDictionary ReadLangTable(std::string_view text, const std::string& language, const std::string& source) {
    LangDictionary table;
    std::string error;
    const std::optional<Json> parsed = ParseJson(text, &error);
    if (!parsed) {
        Log::Error("MutilangManager: the " + source + " is not valid JSON (" + error + "); no texts loaded");
        return table;
    }
    if (!parsed->is_array()) {
        Log::Error("MutilangManager: the " + source + " is " + JsonKindName(*parsed) +
                   ", not an array of rows; no texts loaded");
        return table;
    }
    for (std::size_t i = 0; i < parsed->size(); ++i) {
        const Json& row = (*parsed)[i];
        if (const auto fault = RowFault(row, language, table)) {
            Log::Error("MutilangManager: " + source + " row index " + std::to_string(i) + " " + *fault +
                       "; loading stopped there, " + std::to_string(table.size()) + " texts kept");
            return table;
        }
        // RowFault also passes a row without the language, so the member has to be tested again
        // here.
        const auto member = row.find(language);
        if (member == row.end()) continue;  // no text in this language
        // RowFault has already ruled out a missing key, wrong types and a repeat, so the
        // conversions cannot fail and the result of Add needs no check.
        table.Add(row["key"].get<std::string>(), member->get<std::string>());
    }
    return table;
}

std::vector<std::string> LanguageCodes(std::string_view text) {
    std::vector<std::string> codes;
    const std::optional<Json> parsed = ParseJson(text);
    if (!parsed || !parsed->is_array()) return codes;
    for (const Json& row : *parsed) {
        if (!row.is_object()) continue;
        // The linear search keeps the codes in the order they are met, which a set would lose.
        for (const auto& member : row.items())
            if (member.key() != "key" && std::find(codes.begin(), codes.end(), member.key()) == codes.end())
                codes.push_back(member.key());
    }
    return codes;
}

}  // namespace varunel
