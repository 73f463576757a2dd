#pragma once
// Version numbers, rich-text colouring and path texts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varunel::Expand {

// The rich-text colour template: {0} six hex digits RRGGBB, {1} the text.
inline std::string setColorFormat = "<color=#{0}>{1}</color>";

// 1002003 -> "1.2.3" (a = v / 1000000, b = v % 1000000 / 1000, c = v % 1000).
std::string NumberToStringVersion(int version);
// "1.2.3" -> 1002003 from the first three parts. Text without three numeric parts, or whose number does not fit
// an int ("3000.0.0"), logs an error naming it and gives 0.
int StringToNumberVersion(std::string_view version);

// `text` inside setColorFormat with the colour as RRGGBB (upper-case hex).
std::string SetColorRGB(std::string_view text, std::uint8_t r, std::uint8_t g, std::uint8_t b);
// `colorStr` is an HTML colour text: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name such as "red"
// (case ignored); alpha is dropped. An unreadable colour text logs an error naming it and gives `text`
// unchanged, so the player still sees the words.
std::string SetColor(std::string_view text, std::string_view colorStr);
struct HtmlColor {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};
std::optional<HtmlColor> ParseHtmlColor(std::string_view colorStr);

// Present and not empty; a null pointer or an empty optional is absent.
bool IsNotNullOrEmpty(std::string_view str);
bool IsNotNullOrEmpty(const char* str);
bool IsNotNullOrEmpty(const std::string& str);
bool IsNotNullOrEmpty(const std::optional<std::string>& str);

// Both paths with "\" turned into "/", every occurrence of `relativeTo` removed from `absolutePath`, then one
// leading "/" dropped: ("C:\a\b\c.txt", "C:\a") -> "b/c.txt".
std::string RelativePath(std::string_view absolutePath, std::string_view relativeTo);

}  // namespace varunel::Expand
