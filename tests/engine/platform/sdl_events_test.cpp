/*
 * Feeds hand-made SDL events to the translator and checks the engine input events that come out,
 * without opening a window. Positions depend on the window and drawable sizes, so the fixture sets
 * these before any event is translated. The translator remembers which fingers are down between
 * calls, so the order of calls matters in the finger test.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/platform/SdlEventTranslator.h"

namespace varunel {
namespace {

// SDL_Event is a union whose motion and button members lay out their coordinates differently, so
// the member has to match the type. The button is ignored for motion, and the default for which
// stands for an ordinary mouse.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards, not
// in window units.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A 540 x 960 window on a high-DPI screen: 1080 x 1920 drawable pixels, so one window unit is two pixels
// and one design unit.
class SdlEvents : public ::testing::Test {
protected:
    SdlEvents() { translator.SetSizes({540, 960}, {1080, 1920}); }
    // Starts with an empty list each time, so the result holds just what this one event produced,
    // which may be nothing.
    std::vector<InputEvent> Translate(const SDL_Event& e) {
        std::vector<InputEvent> out;
        translator.Translate(e, out);
        return out;
    }
    SdlEventTranslator translator;
};

TEST_F(SdlEvents, MouseBecomesPointerEventsInDesignUnits) {
    auto down = Translate(Mouse(SDL_MOUSEBUTTONDOWN, 0, 960));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, InputEventType::PointerDown);
    EXPECT_EQ(down[0].position, (Vector2{0, 0}));  // bottom-left of the window is the design origin
    EXPECT_EQ(down[0].pointerId, 0);

    // Window x 270 becomes 540. Window y 240 is 480 pixels from the top, and design y counts from
    // the bottom, so it becomes 1920 - 480 = 1440. The left button has pointer id 0 and the right
    // one id 1.
    auto up = Translate(Mouse(SDL_MOUSEBUTTONUP, 270, 240, SDL_BUTTON_RIGHT));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, InputEventType::PointerUp);
    EXPECT_EQ(up[0].position, (Vector2{540, 1440}));
    EXPECT_EQ(up[0].pointerId, 1);

    // Mouse events SDL makes up from touches are dropped; the touches are reported themselves.
    EXPECT_TRUE(Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)).empty());
    EXPECT_TRUE(Translate(Mouse(SDL_MOUSEMOTION, 10, 10, 0, SDL_TOUCH_MOUSEID)).empty());
}

TEST_F(SdlEvents, WideWindowsMapThroughTheCoverBars) {
    translator.SetSizes({1920, 1080}, {1920, 1080});  // canvas 607.5 px wide in the middle, scale 0.5625
    // The bars are (1920 - 607.5) / 2 = 656.25 wide, so x is (960 - 656.25) / 0.5625 = 540 and y
    // is (1080 - 540) / 0.5625 = 960.
    auto down = Translate(Mouse(SDL_MOUSEBUTTONDOWN, 960, 540));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_NEAR(down[0].position.x, 540, 1e-3f);
    EXPECT_NEAR(down[0].position.y, 960, 1e-3f);
    auto onBar = Translate(Mouse(SDL_MOUSEBUTTONDOWN, 100, 540));
    // A press on a bar is neither dropped nor clamped: (100 - 656.25) / 0.5625 is about -989.
    EXPECT_LT(onBar[0].position.x, 0);  // left of the canvas
}

TEST_F(SdlEvents, FingersGetTheirOwnPointerIdsForAsLongAsTheyTouch) {
    auto first = Translate(Finger(SDL_FINGERDOWN, 7001, 0.5f, 0.5f));
    // A quarter of 1080 is 270, and y 1.0 is the bottom of the window, so design y is 0.
    auto second = Translate(Finger(SDL_FINGERDOWN, 42, 0.25f, 1.0f));
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0].position, (Vector2{540, 960}));
    EXPECT_EQ(second[0].position, (Vector2{270, 0}));
    EXPECT_NE(first[0].pointerId, second[0].pointerId);
    // Finger ids start at 10, which keeps them apart from the mouse buttons' 0 and 1.
    EXPECT_GE(first[0].pointerId, 10);

    // The translator finds the pointer by SDL's finger id, 42, so it keeps its id although another
    // finger went down first.
    auto moved = Translate(Finger(SDL_FINGERMOTION, 42, 0.3f, 0.9f));
    EXPECT_EQ(moved[0].type, InputEventType::PointerMove);
    EXPECT_EQ(moved[0].pointerId, second[0].pointerId);
    auto lifted = Translate(Finger(SDL_FINGERUP, 7001, 0.5f, 0.5f));
    EXPECT_EQ(lifted[0].type, InputEventType::PointerUp);
    EXPECT_EQ(lifted[0].pointerId, first[0].pointerId);
    // The freed id goes to the next finger; a finger never seen going down is ignored.
    EXPECT_EQ(Translate(Finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f))[0].pointerId, first[0].pointerId);
    EXPECT_TRUE(Translate(Finger(SDL_FINGERMOTION, 555, 0.1f, 0.1f)).empty());
}

TEST_F(SdlEvents, TextEditingKeysAndQuitCarryWhatTheEngineNeeds) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The character takes three bytes in UTF-8 plus the terminator, well within SDL's fixed
    // 32-byte buffer.
    std::strcpy(text.text.text, "考");
    auto typed = Translate(text);
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0].type, InputEventType::TextInput);
    EXPECT_EQ(typed[0].text, "考");

    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    std::strcpy(edit.edit.text, "kao");
    // The start of the edit becomes the cursor, here after "ka".
    edit.edit.start = 2;
    auto editing = Translate(edit);
    ASSERT_EQ(editing.size(), 1u);
    EXPECT_EQ(editing[0].type, InputEventType::TextEditing);
    EXPECT_EQ(editing[0].text, "kao");
    EXPECT_EQ(editing[0].cursor, 2);

    struct KeyCase {
        SDL_Keycode code;
        Uint16 mod;
        Key key;
        bool ctrl;
    };
    // The keypad's Enter counts as Enter and the Back key as Escape, while a key without a meaning
    // of its own, such as F5, still gives an event, marked Other. Ctrl is taken from the modifier
    // bits of the same event, so no earlier key press is needed.
    for (const KeyCase& k : {KeyCase{SDLK_BACKSPACE, 0, Key::Backspace, false}, KeyCase{SDLK_v, KMOD_LCTRL, Key::V, true},
                             KeyCase{SDLK_KP_ENTER, 0, Key::Enter, false}, KeyCase{SDLK_AC_BACK, 0, Key::Escape, false},
                             KeyCase{SDLK_F5, 0, Key::Other, false}}) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = k.code;
        key.key.keysym.mod = k.mod;
        auto pressed = Translate(key);
        ASSERT_EQ(pressed.size(), 1u);
        EXPECT_EQ(pressed[0].type, InputEventType::KeyDown);
        EXPECT_EQ(pressed[0].key, k.key);
        EXPECT_EQ(pressed[0].ctrl, k.ctrl);
    }

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    auto closing = Translate(quit);
    ASSERT_EQ(closing.size(), 1u);
    EXPECT_EQ(closing[0].type, InputEventType::Quit);
}

}  // namespace
}  // namespace varunel
