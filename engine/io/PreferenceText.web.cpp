/*
 * Keeps preference text in the page's local storage through inline JavaScript, one entry per file
 * path. Reading brings the text over in a heap buffer that the C++ side must free; copying is a
 * read followed by a write.
 */
#include "engine/io/PreferenceText.h"

#include <emscripten.h>

#include <cstdlib>

namespace varunel {

// Local storage holds strings; the store's text is JSON, kept as it is. A browser that refuses storage
// (private modes, a full quota) throws, which comes back here as a failed write.

namespace {

// The prefix sets these entries apart from others of the same page: "/data/prefs.json" becomes
// "varunel:/data/prefs.json".
std::string Key(const std::filesystem::path& file) { return "varunel:" + file.generic_string(); }

}  // namespace

std::optional<std::string> ReadPreferenceText(const std::filesystem::path& file, std::string* error) {
    // The script returns a buffer address, or 0 for no entry. The extra byte holds the terminator,
    // so an empty entry still gets a buffer and differs from a missing one.
    char* text = reinterpret_cast<char*>(EM_ASM_INT(
        {
            let value = null;
            try {
                value = window.localStorage.getItem(UTF8ToString($0));
            } catch (e) {
                value = null;
            }
            if (value === null) return 0;
            const size = lengthBytesUTF8(value) + 1;
            const buffer = _malloc(size);
            stringToUTF8(value, buffer, size);
            return buffer;
        },
        Key(file).c_str()));
    if (text == nullptr) {
        if (error != nullptr) error->clear();
        return std::nullopt;
    }
    std::string result(text);
    std::free(text);
    return result;
}

bool WritePreferenceText(const std::filesystem::path& file, std::string_view text, std::string* error) {
    // A string_view need not end in a zero byte, which UTF8ToString relies on, hence the copy.
    const std::string value(text);
    const int ok = EM_ASM_INT(
        {
            try {
                window.localStorage.setItem(UTF8ToString($0), UTF8ToString($1));
                return 1;
            } catch (e) {
                return 0;
            }
        },
        Key(file).c_str(), value.c_str());
    if (ok == 0 && error != nullptr) *error = "the browser's local storage refused the write";
    return ok != 0;
}

bool CopyPreferenceText(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error) {
    const std::optional<std::string> text = ReadPreferenceText(from, error);
    if (!text) {
        // The read leaves `error` empty for a missing entry, so the reason is added here.
        if (error != nullptr && error->empty()) *error = "nothing is kept under " + from.generic_string();
        return false;
    }
    return WritePreferenceText(to, *text, error);
}

}  // namespace varunel
