/*
 * Turns SDL events into InputEvents with positions in design units. The mouse reports window
 * coordinates and fingers report fractions of the window; both become pixels first and then pass
 * through mapping_, so they rely on the sizes last given to SetSizes. A finger holds a slot in
 * fingers_ from down to up and so keeps one pointer id. Translate appends at most one event per
 * call and drops the types it does not handle.
 */
#include "engine/platform/SdlEventTranslator.h"

#include <SDL.h>

#include <algorithm>

namespace varunel {

namespace {

// Mouse buttons use pointer ids 0 to 2, so starting fingers at 10 keeps the two from clashing.
constexpr int kFirstFingerPointer = 10;
// Design units scrolled per wheel notch.
constexpr float kScrollPerNotch = 60;

Key ToKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_AC_BACK: return Key::Escape;  // the phone's back key
        case SDLK_TAB: return Key::Tab;
        case SDLK_a: return Key::A;
        case SDLK_c: return Key::C;
        case SDLK_v: return Key::V;
        case SDLK_x: return Key::X;
        default: return Key::Other;
    }
}

int MouseButtonPointer(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return 0;
    }
}

}  // namespace

void SdlEventTranslator::SetSizes(Vector2Int windowSize, Vector2Int drawableSize) {
    mapping_ = CanvasMapping::ForScreen(drawableSize);
    // On high-density displays a window unit can cover several pixels. With a window 540 wide and
    // a screenSize.x of 1080 the factor is 2, and a mouse x of 100 means pixel 200. An empty
    // window size would divide by zero, so the previous factors stay.
    if (windowSize.x > 0 && windowSize.y > 0) {
        windowToPixels_ = {static_cast<float>(mapping_.screenSize.x) / static_cast<float>(windowSize.x),
                           static_cast<float>(mapping_.screenSize.y) / static_cast<float>(windowSize.y)};
    }
}

Vector2 SdlEventTranslator::WindowToDesign(float x, float y) const {
    return mapping_.ScreenToDesign({x * windowToPixels_.x, y * windowToPixels_.y});
}

Vector2 SdlEventTranslator::NormalisedToDesign(float x, float y) const {
    return mapping_.ScreenToDesign(
        {x * static_cast<float>(mapping_.screenSize.x), y * static_cast<float>(mapping_.screenSize.y)});
}

// Finds the pointer id of a finger, or with `claim` gives a new one the first free slot; -1 marks
// a free slot and, as the result, an unknown finger. If fingers 7 and 9 hold ids 10 and 11 and 7
// lifts, a new finger 4 gets 10 while 9 keeps 11.
int SdlEventTranslator::FingerSlot(std::int64_t finger, bool claim) {
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        if (fingers_[i] == finger) return kFirstFingerPointer + static_cast<int>(i);
    }
    if (!claim) return -1;
    auto free = std::find(fingers_.begin(), fingers_.end(), -1);
    if (free == fingers_.end()) free = fingers_.insert(fingers_.end(), -1);
    *free = finger;
    return kFirstFingerPointer + static_cast<int>(free - fingers_.begin());
}

// The slot is emptied in place: erasing it would shift the later fingers and change their pointer
// ids in the middle of a touch.
void SdlEventTranslator::ReleaseFinger(std::int64_t finger) {
    std::replace(fingers_.begin(), fingers_.end(), finger, std::int64_t{-1});
}

void SdlEventTranslator::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    InputEvent e;
    const SDL_Keymod mods = SDL_GetModState();
    // The Command or Windows key counts as ctrl too, so shortcuts work with either.
    e.ctrl = (mods & (KMOD_CTRL | KMOD_GUI)) != 0;
    e.shift = (mods & KMOD_SHIFT) != 0;
    switch (event.type) {
        case SDL_QUIT:
            e.type = InputEventType::Quit;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also make mouse events out of touches; the finger events below already
            // report those, so passing both would double a tap.
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            e.type = event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp;
            e.position = WindowToDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            e.pointerId = MouseButtonPointer(event.button.button);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            e.type = InputEventType::PointerMove;
            e.position = WindowToDesign(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            // Scaled by the canvas: a pixel is 1/scale design units, and y flips.
            e.delta = {static_cast<float>(event.motion.xrel) * windowToPixels_.x / mapping_.scale,
                       -static_cast<float>(event.motion.yrel) * windowToPixels_.y / mapping_.scale};
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            e.type = InputEventType::Scroll;
            // SDL negates the values when the direction is flipped, and this undoes it: 0.5
            // notches give 30, and so do -0.5 marked as flipped.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            e.delta = {event.wheel.preciseX * kScrollPerNotch * flip, event.wheel.preciseY * kScrollPerNotch * flip};
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            e.position = WindowToDesign(static_cast<float>(x), static_cast<float>(y));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const bool down = event.type == SDL_FINGERDOWN;
            const int slot = FingerSlot(event.tfinger.fingerId, down);
            if (slot < 0) return;  // a finger that went down before we were watching
            e.type = down ? InputEventType::PointerDown
                          : (event.type == SDL_FINGERUP ? InputEventType::PointerUp : InputEventType::PointerMove);
            e.position = NormalisedToDesign(event.tfinger.x, event.tfinger.y);
            // dx and dy are fractions too: with a screenSize.x of 1080 and a scale of 2, a dx of
            // 0.1 is 108 pixels or 54 design units. y is negated because SDL counts it downwards.
            e.delta = {event.tfinger.dx * static_cast<float>(mapping_.screenSize.x) / mapping_.scale,
                       -event.tfinger.dy * static_cast<float>(mapping_.screenSize.y) / mapping_.scale};
            e.pointerId = slot;
            if (event.type == SDL_FINGERUP) ReleaseFinger(event.tfinger.fingerId);
            break;
        }
        case SDL_TEXTINPUT:
            e.type = InputEventType::TextInput;
            e.text = event.text.text;
            break;
        case SDL_TEXTEDITING:
            e.type = InputEventType::TextEditing;
            e.text = event.edit.text;
            e.cursor = event.edit.start;
            break;
        case SDL_TEXTEDITING_EXT:
            e.type = InputEventType::TextEditing;
            if (event.editExt.text != nullptr) e.text = event.editExt.text;
            e.cursor = event.editExt.start;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            e.type = event.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
            e.key = ToKey(event.key.keysym.sym);
            // Key events bring their own modifiers, which replace the current state read above.
            e.ctrl = (event.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
            e.shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
            break;
        default:
            return;
    }
    out.push_back(std::move(e));
}

}  // namespace varunel
