#pragma once
// The editing model of a one-line text input, apart from any widget: committed text as code points, a caret
// between code points, and the IME composition in progress, which is shown at the caret but is not part of
// the text until the IME commits it. `characterLimit` counts code points of the committed text; text that
// would pass it is cut at the limit (never inside a UTF-8 sequence). Line breaks and other control
// characters are dropped from inserted text.

#include <string>
#include <string_view>

namespace varunel {

class TextEditBuffer {
public:
    // 0 or less: no limit. Lowering it does not cut text already there; the next SetText does.
    int characterLimit = 0;

    // ---- committed text
    std::string text() const;
    const std::u32string& codePoints() const { return text_; }
    int length() const { return static_cast<int>(text_.size()); }
    // Replaces the text (cut to the limit), puts the caret at the end and drops any composition.
    void SetText(std::string_view utf8);

    // ---- caret, in code points 0..length()
    int caret() const { return caret_; }
    void SetCaret(int position);

    // ---- edits; each returns true when the committed text changed
    // Inserts at the caret as much as the limit leaves room for; the caret moves past it.
    bool Insert(std::string_view utf8);
    // Removes the code point before / after the caret.
    bool Backspace();
    bool Delete();
    // Caret moves; false when the caret could not move.
    bool MoveLeft();
    bool MoveRight();
    void MoveHome() { caret_ = 0; }
    void MoveEnd() { caret_ = length(); }

    // ---- IME composition
    // The composition in progress; an empty text ends it without committing. `cursor` is the IME's cursor
    // inside the composition, in code points.
    void SetComposition(std::string_view utf8, int cursor);
    void ClearComposition();
    bool composing() const { return !composition_.empty(); }
    std::string composition() const;

    // ---- what a text input shows: the text with the composition at the caret, and where the caret is drawn
    std::string DisplayText() const;
    int displayCaret() const;
    // Code points [begin, end) of DisplayText() that are the composition (empty when not composing).
    int displayCompositionBegin() const { return caret_; }
    int displayCompositionEnd() const { return caret_ + static_cast<int>(composition_.size()); }

private:
    static std::u32string Clean(std::string_view utf8);

    std::u32string text_;
    std::u32string composition_;
    int caret_ = 0;
    int compositionCursor_ = 0;
};

}  // namespace varunel
