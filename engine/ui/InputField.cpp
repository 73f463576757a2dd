#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/text/Text.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace varunel {

namespace {

// Horizontal and vertical position (0, 0.5 or 1) an alignment puts a line at.
float AlignX(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter: return 0.5f;
        case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return 1;
        default: return 0;
    }
}

float AlignY(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft: case TextAnchor::UpperCenter: case TextAnchor::UpperRight: return 1;
        case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight: return 0.5f;
        default: return 0;
    }
}

}  // namespace

// ---- text

void InputField::SetText(const std::string& text) {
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

// ---- focus

void InputField::ActivateInputField() {
    if (EventSystem* events = eventSystem(); events != nullptr && IsInteractable()) events->SetFocus(this);
}

void InputField::DeactivateInputField() {
    if (EventSystem* events = eventSystem(); events != nullptr && events->focused() == this) events->SetFocus(nullptr);
}

void InputField::BeginEdit() {
    focused_ = true;
    buffer_.ClearComposition();
    buffer_.MoveEnd();
    RestartBlink();
    if (Text* label = textComponent.Get(); label != nullptr && caret_.Empty()) {
        GameObject& object = label->gameObject().CreateChild("Caret");
        RectTransform& rt = object.rectTransform();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        Image& image = object.AddComponent<Image>();
        image.color = label->color;
        image.raycastTarget = false;
        caret_ = &image;
    }
    ShowText();
}

void InputField::EndEdit() {
    if (!focused_) return;
    focused_ = false;
    buffer_.ClearComposition();
    if (Image* caret = caret_.Get()) Destroy(&caret->gameObject());
    caret_.Reset();
    ShowText();
    onEndEdit.InvokeFor(gameObject().path(), text_);
}

void InputField::OnPointerClick(const PointerEventData& data) {
    if (!focused_) ActivateInputField();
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
    buffer_.ClearComposition();
    buffer_.characterLimit = characterLimit;
    buffer_.Insert(text);
    Changed(/*notify=*/true);
}

void InputField::HandleTextEditing(const std::string& text, int cursor) {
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
        case Key::Enter: DeactivateInputField(); return;
        case Key::V:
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
    const bool visible = caretBlinkSeconds <= 0 || std::fmod(blinkTime_, 2 * caretBlinkSeconds) < caretBlinkSeconds;
    caret->SetEnabled(visible);

    const float size = label->drawnFontSize();
    const float lineHeight = size * label->lineSpacing;
    const TextLayoutResult& layout = label->layout();
    const int index = buffer_.displayCaret();
    // Rect-relative position of the caret's foot: the start of the character after it, or the end of the one
    // before it, on that character's line.
    float x = 0, baseline = 0;
    bool placed = false;
    for (const PlacedChar& c : layout.chars) {
        if (c.sourceIndex == index) {
            x = c.origin.x;
            baseline = c.origin.y;
            placed = true;
            break;
        }
        if (c.sourceIndex == index - 1) {
            x = c.origin.x + c.advance;
            baseline = c.origin.y;
            placed = true;
        }
    }
    float bottom;
    if (placed) {
        bottom = baseline - 0.25f * size;
    } else {
        // Nothing typed yet: where the alignment would start a line.
        const Vector2 box = label->rectTransform().size();
        x = box.x * AlignX(label->alignment);
        const float lineBottom = (box.y - lineHeight) * AlignY(label->alignment);
        bottom = lineBottom + (lineHeight - 1.1f * size) / 2;
    }
    RectTransform& rt = caret->rectTransform();
    rt.anchoredPosition = {x - caretWidth / 2, bottom};
    rt.sizeDelta = {caretWidth, 1.1f * size};
}

int InputField::CaretFromPoint(Vector2 worldPoint) {
    Text* label = textComponent.Get();
    if (label == nullptr) return buffer_.length();
    const RectTransform& rt = label->rectTransform();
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
    int caret = layout.lines[static_cast<std::size_t>(bestLine)].begin;
    for (const PlacedChar& c : layout.chars) {
        if (c.line != bestLine) continue;
        if (local.x >= c.origin.x + c.advance / 2) caret = c.sourceIndex + 1;
    }
    return std::clamp(caret, 0, buffer_.length());
}

}  // namespace varunel
