#pragma once
// Reading the online documents: every value is taken as text (a string unchanged, a number in its decimal
// form); a member that is missing or of another kind stops the reading with one message naming the
// document and the member.

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/json/Json.h"

namespace varunel::onlineconfig {

// Why reading a document stopped; the text names the document and where in it.
class DocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The value as text, or nothing for a value that is neither a string nor a number.
std::optional<std::string> ValueText(const Json& value);

// `object[member]` as text / as an object; throws DocumentError naming `where` and the member otherwise.
std::string MemberText(const Json& object, const std::string& member, const std::string& where);
const Json& MemberObject(const Json& object, const std::string& member, const std::string& where);
// Every member of `object` (which must be an object) as text, in document order; throws on another kind.
template <class Add>
void ForEachText(const Json& object, const std::string& where, Add&& add) {
    for (const auto& [name, value] : object.items()) {
        std::optional<std::string> text = ValueText(value);
        if (!text) throw DocumentError(where + " → \"" + name + "\" is " + JsonKindName(value) + ", not a text");
        add(name, std::move(*text));
    }
}

}  // namespace varunel::onlineconfig
