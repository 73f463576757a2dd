/*
 * Packs and unpacks version numbers, wraps text in colour markup and shortens paths. SetColor
 * reads the colour with ParseHtmlColor and passes its three channels to SetColorRGB, which fills
 * the template through ReplaceAll; RelativePath uses the same ReplaceAll to cut out the base path.
 * Input that cannot be read does not throw: the version parser gives 0, the colour parser an empty
 * optional, and SetColor the plain text.
 */
#include "services/ExpandText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/base/Log.h"

namespace varunel::Expand {
namespace {

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty pattern matches at every position, so the loop below would never end; RelativePath
    // gets here when its base is empty and keeps its path.
    if (from.empty()) return text;
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Searching resumes after the inserted text, so a replacement that contains the pattern is
        // not replaced again.
        at += to.size();
    }
    return text;
}

// The digit's value from 0 to 15, or -1 for a character that is not a hex digit, which makes
// ParseHtmlColor give up.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    std::string_view name;
    HtmlColor color;
};

// Names must be lower case, because the lookup lowers only the text it is given. The array size
// must equal the number of entries: a spare slot would have an empty name and match an empty
// colour text.
constexpr std::array<NamedColor, 22> kNamedColors = {{
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},     {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},  {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},      {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}}, {"silver", {192, 192, 192, 255}}, {"grey", {128, 128, 128, 255}},
    {"black", {0, 0, 0, 255}},       {"orange", {255, 165, 0, 255}},  {"brown", {165, 42, 42, 255}},
    {"maroon", {128, 0, 0, 255}},    {"green", {0, 128, 0, 255}},     {"olive", {128, 128, 0, 255}},
    {"navy", {0, 0, 128, 255}},      {"teal", {0, 128, 128, 255}},    {"aqua", {0, 255, 255, 255}},
    {"magenta", {255, 0, 255, 255}},
}};

}  // namespace

// Undoes StringToNumberVersion as long as the second and third parts are 0 to 999: "1.2.1000"
// packs to 1003000, which reads back as "1.3.0".
std::string NumberToStringVersion(int version) {
    const int a = version / 1000000;
    const int b = version % 1000000 / 1000;
    const int c = version % 1000;
    return std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c);
}

int StringToNumberVersion(std::string_view version) {
    auto refuse = [&] {
        Log::Error("StringToNumberVersion: \"" + std::string(version) + "\" is not a version of three numbers a.b.c");
        return 0;
    };
    std::array<int, 3> parts{};
    std::string_view rest = version;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t dot = rest.find('.');
        const std::string_view part = rest.substr(0, dot);
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), parts[i]);
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() || (i < 2 && dot == rest.npos))
            return refuse();
        rest = dot == rest.npos ? std::string_view() : rest.substr(dot + 1);
    }
    // The text may come from a downloaded document: parts whose number does not fit an int are refused alike.
    const std::int64_t number = std::int64_t{parts[0]} * 1000000 + std::int64_t{parts[1]} * 1000 + parts[2];
    // Three int parts cannot overflow the 64-bit sum, so the test sees the true number:
    // "2147.483.647" is the largest accepted, and "2147.483.648" is refused.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return refuse();
    return static_cast<int>(number);
}

std::string SetColorRGB(std::string_view text, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    constexpr char kHex[] = "0123456789ABCDEF";
    // Each channel gives its high four bits, then its low four: 173 is 10 and 13, hence "AD".
    const std::string hex = {kHex[r >> 4], kHex[r & 15], kHex[g >> 4], kHex[g & 15], kHex[b >> 4], kHex[b & 15]};
    // {1} is filled last so that a "{0}" inside the text stays as it is.
    return ReplaceAll(ReplaceAll(setColorFormat, "{0}", hex), "{1}", text);
}

std::optional<HtmlColor> ParseHtmlColor(std::string_view s) {
    // A text that starts with "#" is settled in this block and never reaches the colour names.
    if (!s.empty() && s.front() == '#') {
        std::string_view digits = s.substr(1);
        std::vector<int> values;
        for (char c : digits) {
            const int d = HexDigit(c);
            if (d < 0) return std::nullopt;
            values.push_back(d);
        }
        // A short digit is doubled, which is a multiplication by 17: "8" means 88, or 136. The
        // long form joins two digits: "A5" is 10 * 16 + 5 = 165. The switch checks the digit count
        // before calling this, so the indexes stay in range.
        auto byteAt = [&](std::size_t i, bool shortForm) {
            return static_cast<std::uint8_t>(shortForm ? values[i] * 17 : values[2 * i] * 16 + values[2 * i + 1]);
        };
        HtmlColor color;
        switch (values.size()) {
            case 3:
            case 4:
                color = {byteAt(0, true), byteAt(1, true), byteAt(2, true), values.size() == 4 ? byteAt(3, true) : std::uint8_t{255}};
                return color;
            case 6:
            case 8:
                color = {byteAt(0, false), byteAt(1, false), byteAt(2, false), values.size() == 8 ? byteAt(3, false) : std::uint8_t{255}};
                return color;
            default: return std::nullopt;
        }
    }
    std::string lower(s);
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const NamedColor& named : kNamedColors)
        if (named.name == lower) return named.color;
    return std::nullopt;
}

std::string SetColor(std::string_view text, std::string_view colorStr) {
    const std::optional<HtmlColor> color = ParseHtmlColor(colorStr);
    if (!color) {
        Log::Error("SetColor: \"" + std::string(colorStr) + "\" is not a colour");
        return std::string(text);
    }
    return SetColorRGB(text, color->r, color->g, color->b);
}

bool IsNotNullOrEmpty(std::string_view str) { return !str.empty(); }

// Without this overload a std::string would convert equally well to string_view and to optional,
// and the call would be ambiguous.
bool IsNotNullOrEmpty(const std::string& str) { return !str.empty(); }

bool IsNotNullOrEmpty(const char* str) { return str != nullptr && *str != '\0'; }

bool IsNotNullOrEmpty(const std::optional<std::string>& str) { return str.has_value() && !str->empty(); }

std::string RelativePath(std::string_view absolutePath, std::string_view relativeTo) {
    std::string path(absolutePath);
    std::string base(relativeTo);
    // Both paths get the same separators before the comparison, so a base written with either kind
    // is found. The match is by exact characters, case included.
    std::replace(path.begin(), path.end(), '\\', '/');
    std::replace(base.begin(), base.end(), '\\', '/');
    path = ReplaceAll(std::move(path), base, "");
    if (!path.empty() && path.front() == '/') path.erase(0, 1);
    return path;
}

}  // namespace varunel::Expand
