#pragma once
// What the engine needs from a platform layer: a clock, input events, presenting frames, a screen, and a
// few system services. Every backend implements the whole interface; a function a backend cannot do
// keeps the default, which logs once per function ("<backend> cannot ...") and carries on.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/InputEvent.h"
#include "engine/core/Math.h"

namespace varunel {

class Engine;

class Backend {
public:
    virtual ~Backend();

    // A short name for log lines ("headless", "sdl", "offscreen").
    virtual std::string_view name() const = 0;

    // ---- frame
    // Seconds of real time on a monotonic clock; only differences matter.
    virtual double Now() = 0;
    // Moves a manual clock forward; real clocks cannot be moved (logs once, returns false).
    virtual bool AdvanceClock(double seconds);
    // Appends the events that arrived since the previous call (phase 1 of every frame).
    virtual void PollEvents(std::vector<InputEvent>& events) = 0;
    // Shows the frame drawn in the render phase (phase 7), after the render handlers ran.
    virtual void Present() = 0;
    // Called by Engine::Run between frames to hold the pace; `frameStart` is Now() at the frame's start.
    virtual void WaitForNextFrame(double frameStart, int targetFrameRate);
    // True once the platform asked the program to end (window closed).
    virtual bool quitRequested() const = 0;

    // ---- screen
    // The drawable size in pixels.
    virtual Vector2Int screenSize() const = 0;
    virtual void SetResolution(int width, int height, bool fullScreen);

    // ---- system services
    virtual void SetClipboardText(std::string_view text);
    virtual std::string clipboardText();
    // Hands an address to the system's handler; false when it could not.
    virtual bool OpenUrl(std::string_view url);
    // Writes the last presented frame as a PNG file; false when it could not.
    virtual bool CaptureScreenshot(const std::string& path);
    // Turns the platform's text entry (IME window, on-screen keyboard) on while a text field has the focus;
    // `area` is that field in design units, for placing candidate windows. Backends without one ignore it.
    virtual void SetTextInputActive(bool active, Rect area);

    // The engine this backend serves (set by the Engine constructor), or null.
    Engine* engine() const { return engine_; }

protected:
    // Logs "<name> cannot <what>" the first time it is called with `what`.
    void Unsupported(std::string_view what);

private:
    friend class Engine;
    Engine* engine_ = nullptr;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace varunel
