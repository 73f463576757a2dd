/*
 * Converts JSON values for the document readers. ValueText decides what counts as text, and the
 * member functions add the lookup and turn each failure into a DocumentError, which the readers
 * catch.
 */
#include "online_config/data/DocumentValue.h"

namespace varunel::onlineconfig {

std::optional<std::string> ValueText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer() || value.is_number_unsigned()) return value.dump();
    // A number keeps its value but not its spelling: an unquoted 1.10 becomes "1.1", so a
    // version's trailing zero survives only in a string.
    if (value.is_number_float()) return value.dump();
    return std::nullopt;
}

std::string MemberText(const Json& object, const std::string& member, const std::string& where) {
    const auto found = object.find(member);
    if (found == object.end()) throw DocumentError(where + " has no \"" + member + "\"");
    std::optional<std::string> text = ValueText(*found);
    // Booleans, null, arrays and objects end here.
    if (!text) throw DocumentError(where + " → \"" + member + "\" is " + JsonKindName(*found) + ", not a text");
    return std::move(*text);
}

// The result refers into `object`, which must stay alive while it is used.
const Json& MemberObject(const Json& object, const std::string& member, const std::string& where) {
    const auto found = object.find(member);
    if (found == object.end()) throw DocumentError(where + " has no \"" + member + "\"");
    if (!found->is_object()) throw DocumentError(where + " → \"" + member + "\" is " + JsonKindName(*found) + ", not an object");
    return *found;
}

}  // namespace varunel::onlineconfig
