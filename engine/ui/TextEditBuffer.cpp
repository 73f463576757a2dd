/*
 * Edits one line of text held as code points, so a caret index falls between whole code points and
 * no edit can split a UTF-8 sequence. UTF-8 from callers passes through Clean on the way in and is
 * encoded again on the way out. The edits keep the caret within 0..length(), which the casts to
 * size_t rely on.
 */
#include "engine/ui/TextEditBuffer.h"

#include <algorithm>

#include "engine/text/Utf8.h"

namespace varunel {

std::u32string TextEditBuffer::Clean(std::string_view utf8) {
    std::u32string cps = DecodeUtf8(utf8);
    // Tabs and line breaks are below 0x20, so "a\tb\n" becomes "ab".
    std::erase_if(cps, [](char32_t c) { return c < 0x20 || c == 0x7F; });
    return cps;
}

std::string TextEditBuffer::text() const { return EncodeUtf8(text_); }

std::string TextEditBuffer::composition() const { return EncodeUtf8(composition_); }

void TextEditBuffer::SetText(std::string_view utf8) {
    text_ = Clean(utf8);
    if (characterLimit > 0 && length() > characterLimit) text_.resize(static_cast<std::size_t>(characterLimit));
    composition_.clear();
    compositionCursor_ = 0;
    caret_ = length();
}

void TextEditBuffer::SetCaret(int position) { caret_ = std::clamp(position, 0, length()); }

bool TextEditBuffer::Insert(std::string_view utf8) {
    std::u32string add = Clean(utf8);
    if (characterLimit > 0) {
        // characterLimit can be lowered under the current length: limit 3 with 5 code points gives
        // -2, which max turns into 0. Without it the cast below would make a huge size.
        const int room = std::max(0, characterLimit - length());
        if (static_cast<int>(add.size()) > room) add.resize(static_cast<std::size_t>(room));
    }
    if (add.empty()) return false;
    text_.insert(static_cast<std::size_t>(caret_), add);
    caret_ += static_cast<int>(add.size());
    return true;
}

bool TextEditBuffer::Backspace() {
    if (caret_ == 0) return false;
    text_.erase(static_cast<std::size_t>(caret_ - 1), 1);
    --caret_;
    return true;
}

bool TextEditBuffer::Delete() {
    if (caret_ >= length()) return false;
    text_.erase(static_cast<std::size_t>(caret_), 1);
    return true;
}

bool TextEditBuffer::MoveLeft() {
    if (caret_ == 0) return false;
    --caret_;
    return true;
}

bool TextEditBuffer::MoveRight() {
    if (caret_ >= length()) return false;
    ++caret_;
    return true;
}

void TextEditBuffer::SetComposition(std::string_view utf8, int cursor) {
    composition_ = Clean(utf8);
    compositionCursor_ = std::clamp(cursor, 0, static_cast<int>(composition_.size()));
}

void TextEditBuffer::ClearComposition() {
    composition_.clear();
    compositionCursor_ = 0;
}

std::string TextEditBuffer::DisplayText() const {
    if (composition_.empty()) return EncodeUtf8(text_);
    // With text "abcd", caret 2 and composition "xy" with cursor 1, this shows "abxycd" and
    // displayCaret() gives 3; text_ itself is untouched.
    std::u32string shown = text_;
    shown.insert(static_cast<std::size_t>(caret_), composition_);
    return EncodeUtf8(shown);
}

int TextEditBuffer::displayCaret() const { return caret_ + compositionCursor_; }

}  // namespace varunel
