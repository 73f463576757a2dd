#pragma once
// A backend without window, audio hardware or real clock, for tests and batch runs. Its clock moves only
// through Step/AdvanceClock, so a test steps frames of exact length and runs instantly. Input comes
// from PushEvent; the clipboard lives in memory; opened addresses are recorded instead of opened.

#include <string>
#include <vector>

#include "engine/core/Backend.h"

namespace varunel {

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(Vector2Int screenSize = {1080, 1920}) : screenSize_(screenSize) {}

    // Advances the clock by `seconds` and runs exactly one frame of the attached engine.
    void Step(double seconds);
    // Delivered in the input phase of the next frame.
    void PushEvent(InputEvent event) { pending_.push_back(std::move(event)); }
    void RequestQuit() { quit_ = true; }
    void SetScreenSize(Vector2Int size) { screenSize_ = size; }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    int presentedFrames() const { return presentedFrames_; }
    // Whether text entry is on (a text field has the focus), and that field's area in design units.
    bool textInputActive() const { return textInputActive_; }
    Rect textInputArea() const { return textInputArea_; }

    std::string_view name() const override { return "headless"; }
    double Now() override { return now_; }
    bool AdvanceClock(double seconds) override;
    void PollEvents(std::vector<InputEvent>& events) override;
    void Present() override { ++presentedFrames_; }
    bool quitRequested() const override { return quit_; }
    Vector2Int screenSize() const override { return screenSize_; }
    void SetResolution(int width, int height, bool) override { screenSize_ = {width, height}; }
    void SetClipboardText(std::string_view text) override { clipboard_ = std::string(text); }
    std::string clipboardText() override { return clipboard_; }
    bool OpenUrl(std::string_view url) override;
    void SetTextInputActive(bool active, Rect area) override {
        textInputActive_ = active;
        textInputArea_ = area;
    }

private:
    double now_ = 0;
    Vector2Int screenSize_;
    std::vector<InputEvent> pending_;
    std::vector<std::string> openedUrls_;
    std::string clipboard_;
    int presentedFrames_ = 0;
    Rect textInputArea_{};
    bool textInputActive_ = false;
    bool quit_ = false;
};

}  // namespace varunel
