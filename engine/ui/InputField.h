#pragma once
// A one-line text input. A click focuses it (the event system then sends it the keyboard and asks the
// platform for text input and the IME); a press anywhere else, Enter or Escape ends the edit, which fires
// onEndEdit. Typed text is inserted at the caret; Backspace and Delete remove one code point; Left, Right,
// Home and End move the caret; Ctrl+V pastes. While an IME composes, the composition is shown at the caret
// and is not part of `text()` until committed. `characterLimit` counts code points.
//
// The field shows its text through `textComponent` (rich text is turned off there, so typed tags show as
// typed) and shows `placeholder` only while there is nothing to show. While focused it draws a blinking
// caret, and a line under a composition in progress, as child objects "Caret" and "Composition" of the
// text component's object, removed again when the edit ends. A text
// longer than the field runs on past its right edge (there is no sideways scrolling of the text); a
// RectMask on the field clips it.

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/InputEvent.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GuardedCallback.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEditBuffer.h"

namespace varunel {

class GameObject;

class InputField : public Selectable {
public:
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    // Code points the text may hold; 0 or less for no limit.
    int characterLimit = 0;
    // Fires with the whole text after every change of the committed text (typing, deleting, SetText).
    GuardedCallback<const std::string&> onValueChanged{"InputField.onValueChanged"};
    // Fires with the text when an edit ends.
    GuardedCallback<const std::string&> onEndEdit{"InputField.onEndEdit"};
    // Caret look: width in design units and seconds per blink phase (0: no blinking).
    float caretWidth = 4;
    float caretBlinkSeconds = 0.5f;

    // The committed text (UTF-8), without any composition in progress.
    const std::string& text() const { return text_; }
    // Replaces the text (cut to characterLimit), caret at its end; fires onValueChanged when it changed.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    bool isFocused() const { return focused_; }
    // Takes or gives up the keyboard focus, as a click or Enter would.
    void ActivateInputField();
    void DeactivateInputField();

    // In code points of text().
    int caretPosition() const { return buffer_.caret(); }
    void SetCaretPosition(int position);
    bool composing() const { return buffer_.composing(); }
    std::string compositionText() const { return buffer_.composition(); }
    // The caret object while focused (null otherwise).
    GameObject* caretObject() const;
    // The line under the composition while focused (null otherwise); enabled only while composing.
    GameObject* compositionObject() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerClick(const PointerEventData& data) override;

private:
    friend class EventSystem;

    // ---- from the event system
    void BeginEdit();
    void EndEdit();
    void HandleTextInput(const std::string& text);
    void HandleTextEditing(const std::string& text, int cursor);
    void HandleKey(const InputEvent& e);

    void Changed(bool notify);
    // Writes the display text into the text component and shows or hides the placeholder.
    void ShowText();
    void PlaceCaret();
    void PlaceCompositionLine(const TextLayoutResult& layout, float fontSize);
    // Where the boundary before display code point `index` lies on its line: x and baseline, rect-relative.
    static bool BoundaryAt(const TextLayoutResult& layout, int index, float& x, float& baseline);
    // The caret position nearest a world point, from the text component's layout.
    int CaretFromPoint(Vector2 worldPoint);
    void RestartBlink() { blinkTime_ = 0; }

    TextEditBuffer buffer_;
    std::string text_;
    Handle<Image> caret_;
    Handle<Image> underline_;
    float blinkTime_ = 0;
    bool focused_ = false;
};

}  // namespace varunel
