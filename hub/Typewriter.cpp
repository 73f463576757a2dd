#include "hub/Typewriter.h"

#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"

namespace varunel {

namespace {
constexpr std::string_view kHiddenOpen = "<color=#00000000>";
constexpr std::string_view kHiddenClose = "</color>";
}  // namespace

int VisibleLength(std::string_view richText) {
    return static_cast<int>(ParseRichText(DecodeUtf8(richText), Color::White()).chars.size());
}

std::string RevealFirst(std::string_view richText, int count) {
    const std::u32string source = DecodeUtf8(richText);
    const StyledText styled = ParseRichText(source, Color::White());
    if (count >= static_cast<int>(styled.chars.size())) return std::string(richText);
    // Hide from the first unrevealed character on; tags before it (even one opened just before) stay shown.
    const std::size_t split = count <= 0 ? 0 : static_cast<std::size_t>(styled.chars[static_cast<std::size_t>(count)].sourceIndex);
    const std::u32string_view view(source);
    return EncodeUtf8(view.substr(0, split)) + std::string(kHiddenOpen) + EncodeUtf8(view.substr(split)) +
           std::string(kHiddenClose);
}

}  // namespace varunel
