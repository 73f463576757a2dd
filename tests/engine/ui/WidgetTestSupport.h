#pragma once
// Shared by the widget and input tests: a headless engine with helpers to build boxes on the canvas and to
// queue pointer, key and text events the way a backend would deliver them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tests/engine/core/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputEvent.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace varunel::widget_testing {

inline constexpr double kFrame = 1.0 / 60;

// Places `object`'s rectangle with its lower-left corner at (x, y) of its parent's lower-left corner.
inline void Place(GameObject& object, Rect rect) {
    RectTransform& rt = object.rectTransform();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.anchoredPosition = rect.min();
    rt.sizeDelta = rect.size();
}

// A plain image that pointers can hit.
inline Image& Box(GameObject& object, Rect rect) {
    Place(object, rect);
    return object.AddComponent<Image>();
}

// Listens to the log while alive and keeps the lines (echo to stderr muted).
using LogLines = varunel::testing::LogCapture;

class WidgetTest : public ::testing::Test {
protected:
    // The world goes first, while the recorders of derived fixtures still exist (a focused text input ends
    // its edit, and fires onEndEdit, as it is torn down).
    void TearDown() override { engine.world().DestroyAll(); }

    Engine engine;
    World& world = engine.world();
    EventSystem& events = engine.GetSystem<EventSystem>();

    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }
    void Seconds(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.Step(kFrame);
    }

    void Queue(InputEventType type, Vector2 position, int pointer = 0) {
        InputEvent e;
        e.type = type;
        e.position = position;
        e.pointerId = pointer;
        engine.QueueInputEvent(e);
    }
    // Each helper queues its events and runs one frame, so the UI has seen them on return.
    void Down(Vector2 p, int pointer = 0) {
        Queue(InputEventType::PointerDown, p, pointer);
        Frame();
    }
    void Move(Vector2 p, int pointer = 0) {
        Queue(InputEventType::PointerMove, p, pointer);
        Frame();
    }
    void Up(Vector2 p, int pointer = 0) {
        Queue(InputEventType::PointerUp, p, pointer);
        Frame();
    }
    void Click(Vector2 p) {
        Queue(InputEventType::PointerDown, p);
        Queue(InputEventType::PointerUp, p);
        Frame();
    }
    void PressKey(Key key, bool ctrl = false) {
        InputEvent e;
        e.type = InputEventType::KeyDown;
        e.key = key;
        e.ctrl = ctrl;
        engine.QueueInputEvent(e);
        Frame();
    }
    void Type(const std::string& utf8) {
        InputEvent e;
        e.type = InputEventType::TextInput;
        e.text = utf8;
        engine.QueueInputEvent(e);
        Frame();
    }
    void Compose(const std::string& utf8, int cursor) {
        InputEvent e;
        e.type = InputEventType::TextEditing;
        e.text = utf8;
        e.cursor = cursor;
        engine.QueueInputEvent(e);
        Frame();
    }
};

}  // namespace varunel::widget_testing
