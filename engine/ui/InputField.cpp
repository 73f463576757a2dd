/*
 * Runs a text field as an edit buffer mirrored into a label. Committed edits pass through Changed,
 * which copies the buffer to text_, redraws and notifies; compositions and caret moves only
 * redraw. Focus is requested from the event system, while BeginEdit and EndEdit open and close the
 * edit and own the caret and underline objects. During an edit, Update rewrites the label each
 * frame and places both marks from its layout.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace varunel {

// ---- text

void InputField::SetText(const std::string& text) {
    // The limit is a public field that can change at any time, so it is copied to the buffer
    // before each insertion or replacement.
    buffer_.characterLimit = characterLimit;
    buffer_.SetText(text);
    Changed(/*notify=*/true);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    buffer_.characterLimit = characterLimit;
    buffer_.SetText(text);
    Changed(/*notify=*/false);
}

void InputField::SetCaretPosition(int position) {
    buffer_.SetCaret(position);
    RestartBlink();
}

void InputField::Changed(bool notify) {
    std::string now = buffer_.text();
    // Must be compared before text_ is overwritten. Setting equal text still redraws and restarts
    // the blink, but fires nothing.
    const bool differs = now != text_;
    text_ = std::move(now);
    RestartBlink();
    ShowText();
    if (notify && differs) onValueChanged.InvokeFor(gameObject().path(), text_);
}

GameObject* InputField::caretObject() const {
    const Image* caret = caret_.Get();
    return caret != nullptr ? &caret->gameObject() : nullptr;
}

GameObject* InputField::compositionObject() const {
    const Image* line = underline_.Get();
    return line != nullptr ? &line->gameObject() : nullptr;
}

// ---- focus

void InputField::ActivateInputField() {
    if (EventSystem* events = eventSystem(); events != nullptr && IsInteractable()) events->SetFocus(this);
}

void InputField::DeactivateInputField() {
    // The ownership test keeps a field that is being disabled from taking the focus away from
    // another one.
    if (EventSystem* events = eventSystem(); events != nullptr && events->focused() == this) events->SetFocus(nullptr);
}

void InputField::BeginEdit() {
    focused_ = true;
    buffer_.ClearComposition();
    buffer_.MoveEnd();
    RestartBlink();
    // The empty-handle test stops a repeated BeginEdit from adding a second pair of marks. Without
    // a label the edit still runs, just with no marks.
    if (Text* label = textComponent.Get(); label != nullptr && caret_.Empty()) {
        // Marks drawn over the text, in its colour, placed from its lower-left corner.
        auto mark = [label](const char* name) -> Image& {
            GameObject& object = label->gameObject().CreateChild(name);
            RectTransform& rt = object.rectTransform();
            rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
            rt.sizeDelta = {0, 0};
            Image& image = object.AddComponent<Image>();
            image.color = label->color;
            // Keeps the marks from catching clicks meant for what lies beneath them.
            image.raycastTarget = false;
            return image;
        };
        caret_ = &mark("Caret");
        underline_ = &mark("Composition");
        underline_->SetEnabled(false);
    }
    ShowText();
}

void InputField::EndEdit() {
    // Makes a second call harmless, so onEndEdit fires once per edit. An unfinished composition is
    // dropped, not committed.
    if (!focused_) return;
    focused_ = false;
    buffer_.ClearComposition();
    if (Image* caret = caret_.Get()) Destroy(&caret->gameObject());
    if (Image* line = underline_.Get()) Destroy(&line->gameObject());
    caret_.Reset();
    underline_.Reset();
    ShowText();
    onEndEdit.InvokeFor(gameObject().path(), text_);
}

void InputField::OnPointerClick(const PointerEventData& data) {
    if (!focused_) ActivateInputField();
    // Focus is tested again because activation does nothing without an event system or while the
    // field is not interactable. During a composition the click leaves the caret alone.
    if (focused_ && !buffer_.composing()) SetCaretPosition(CaretFromPoint(data.position));
}

void InputField::OnEnable() { ShowText(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
    if (focused_) EndEdit();  // no event system to tell (a world without an engine)
}

// ---- keyboard

void InputField::HandleTextInput(const std::string& text) {
    // The arriving text is committed, so the provisional composition goes first; otherwise the
    // field would show both.
    buffer_.ClearComposition();
    buffer_.characterLimit = characterLimit;
    buffer_.Insert(text);
    Changed(/*notify=*/true);
}

void InputField::HandleTextEditing(const std::string& text, int cursor) {
    // Only the display changes here: text_ keeps the committed text and onValueChanged stays
    // silent.
    buffer_.SetComposition(text, cursor);
    RestartBlink();
    ShowText();
}

void InputField::HandleKey(const InputEvent& e) {
    // While an IME composes, it owns the editing keys.
    if (buffer_.composing()) return;
    bool edited = false;
    switch (e.key) {
        case Key::Backspace: edited = buffer_.Backspace(); break;
        case Key::Delete: edited = buffer_.Delete(); break;
        case Key::Left: buffer_.MoveLeft(); break;
        case Key::Right: buffer_.MoveRight(); break;
        case Key::Home: case Key::Up: buffer_.MoveHome(); break;
        case Key::End: case Key::Down: buffer_.MoveEnd(); break;
        // Returns instead of breaking, since the edit is over and there is no caret left to
        // refresh.
        case Key::Enter: DeactivateInputField(); return;
        case Key::V:
            // A plain V inserts nothing here; typed letters come in through HandleTextInput.
            if (e.ctrl) {
                if (Engine* engine = gameObject().world().engine()) {
                    buffer_.characterLimit = characterLimit;
                    edited = buffer_.Insert(engine->backend().clipboardText());
                }
            }
            break;
        default: return;
    }
    if (edited) {
        Changed(/*notify=*/true);
    } else {
        RestartBlink();
        ShowText();
    }
}

// ---- display

void InputField::ShowText() {
    const std::string shown = buffer_.DisplayText();
    if (Text* label = textComponent.Get()) {
        label->richText = false;
        if (label->text != shown) label->text = shown;
    }
    // Judged by the displayed text, so the placeholder hides as soon as a composition starts, even
    // though text() is still empty.
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(shown.empty());
}

void InputField::Update() {
    if (!focused_) return;
    // Another script may have replaced the text component's text; the field's own text wins.
    ShowText();
    blinkTime_ += Time::unscaledDeltaTime();
    PlaceCaret();
}

void InputField::PlaceCaret() {
    Image* caret = caret_.Get();
    Text* label = textComponent.Get();
    if (caret == nullptr || label == nullptr) return;
    // A cycle is two phases long. With 0.5 seconds, a blink time of 1.3 leaves 0.3 and shows the
    // caret, while 1.7 leaves 0.7 and hides it. RestartBlink returns to the start of the visible
    // phase, and the first test also avoids a division by zero.
    const bool visible = caretBlinkSeconds <= 0 || std::fmod(blinkTime_, 2 * caretBlinkSeconds) < caretBlinkSeconds;
    caret->SetEnabled(visible);

    // The queries below lay the text out; Refresh first so the new text is also drawn this frame.
    label->Refresh();
    const float size = label->drawnFontSize();
    const float lineHeight = size * label->lineSpacing;
    const TextLayoutResult& layout = label->layout();
    float x = 0, baseline = 0, bottom = 0;
    if (BoundaryAt(layout, buffer_.displayCaret(), x, baseline)) {
        // The caret is 1.1 font sizes tall and starts a quarter below the baseline: at size 40 it
        // runs from 10 below to 34 above.
        bottom = baseline - 0.25f * size;
    } else {
        // Nothing typed yet: where the alignment would start a line.
        const Vector2 box = label->rectTransform().size();
        const Vector2 align = AlignmentFraction(label->alignment);
        x = box.x * align.x;
        const float lineBottom = (box.y - lineHeight) * align.y;
        // Centres the caret on the line. With a box 60 high, size 40, line spacing 1 and align.y
        // 0.5, lineBottom is 10 and the caret starts at 10 + (40 - 44) / 2 = 8.
        bottom = lineBottom + (lineHeight - 1.1f * size) / 2;
    }
    RectTransform& rt = caret->rectTransform();
    rt.anchoredPosition = {x - caretWidth / 2, bottom};
    rt.sizeDelta = {caretWidth, 1.1f * size};
    PlaceCompositionLine(layout, size);
}

bool InputField::BoundaryAt(const TextLayoutResult& layout, int index, float& x, float& baseline) {
    // The start of the character after the boundary, else the end of the one before it.
    bool found = false;
    for (const PlacedChar& c : layout.chars) {
        if (c.sourceIndex == index) {
            x = c.origin.x;
            baseline = c.origin.y;
            return true;
        }
        // Only a fallback, so the search goes on: a character starting at the boundary wins, which
        // puts the caret at the start of the next line after a wrap. The fallback stands at the
        // end of the text.
        if (c.sourceIndex == index - 1) {
            x = c.origin.x + c.advance;
            baseline = c.origin.y;
            found = true;
        }
    }
    return found;
}

void InputField::PlaceCompositionLine(const TextLayoutResult& layout, float fontSize) {
    Image* line = underline_.Get();
    if (line == nullptr) return;
    float x0 = 0, x1 = 0, baseline = 0, baseline1 = 0;
    // One rectangle cannot underline two lines, so a composition whose ends have different
    // baselines gets no line.
    const bool shown = buffer_.composing() && BoundaryAt(layout, buffer_.displayCompositionBegin(), x0, baseline) &&
                       BoundaryAt(layout, buffer_.displayCompositionEnd(), x1, baseline1) && baseline1 == baseline;
    line->SetEnabled(shown);
    if (!shown) return;
    RectTransform& rt = line->rectTransform();
    const float thickness = std::max(2.0f, fontSize / 16);
    // The pivot is at the bottom, so subtracting the thickness puts the top edge 0.15 font sizes
    // below the baseline.
    rt.anchoredPosition = {x0, baseline - 0.15f * fontSize - thickness};
    rt.sizeDelta = {x1 - x0, thickness};
}

int InputField::CaretFromPoint(Vector2 worldPoint) {
    Text* label = textComponent.Get();
    if (label == nullptr) return buffer_.length();
    label->Refresh();  // see PlaceCaret
    const RectTransform& rt = label->rectTransform();
    // Moves the origin from the pivot to the rectangle's lower corner, which the layout's
    // coordinates are relative to.
    const Vector2 local = rt.WorldToLocal(worldPoint) - rt.rect().min();
    const TextLayoutResult& layout = label->layout();
    if (layout.lines.empty()) return buffer_.length();
    // The nearest line by baseline, then the boundary nearest the point on it.
    int bestLine = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const float d = std::abs(local.y - layout.lines[i].baseline);
        if (d < bestDistance) {
            bestDistance = d;
            bestLine = static_cast<int>(i);
        }
    }
    // The line's start is the answer for a point left of its first character's middle, or for a
    // line with no characters.
    int caret = layout.lines[static_cast<std::size_t>(bestLine)].begin;
    for (const PlacedChar& c : layout.chars) {
        if (c.line != bestLine) continue;
        // Passing a character's middle moves the caret behind it. With origins 0, 10, 20 and
        // advances of 10, x = 16 passes the middles 5 and 15 but not 25, giving position 2.
        if (local.x >= c.origin.x + c.advance / 2) caret = c.sourceIndex + 1;
    }
    // The indices come from the label's layout, so they are held to the range of the committed
    // text.
    return std::clamp(caret, 0, buffer_.length());
}

}  // namespace varunel
