#pragma once
// Renders frames with no display at all: SDL's software renderer on an SDL_Surface (not the "offscreen"
// video driver, which would load a GL stack). Used for `--screenshot` runs, pixel tests and benchmarks.
// The clock is manual (Step/AdvanceClock move it, as in the headless backend) or real. Input comes from
// PushEvent; the clipboard lives in memory; addresses go to a UrlLauncher (xdg-open unless replaced).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/platform/UrlLauncher.h"
#include "engine/render/RenderSurface.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace varunel {

class Rasterizer;

class OffscreenBackend final : public Backend, public RenderSurface {
public:
    enum class ClockKind { Manual, Real };

    explicit OffscreenBackend(Vector2Int size = {1080, 1920}, ClockKind clock = ClockKind::Manual);
    ~OffscreenBackend() override;
    OffscreenBackend(const OffscreenBackend&) = delete;
    OffscreenBackend& operator=(const OffscreenBackend&) = delete;

    // False when the surface or renderer could not be made (logged); frames then draw nothing.
    bool ok() const { return renderer_ != nullptr; }
    // Advances the manual clock by `seconds` and runs one frame of the attached engine.
    void Step(double seconds);
    // Delivered in the input phase of the next frame.
    void PushEvent(InputEvent event) { pending_.push_back(std::move(event)); }
    void RequestQuit() { quit_ = true; }
    // Replaces the xdg-open starter (tests record instead of opening).
    void SetUrlLauncher(UrlLauncher launcher) { launcher_ = std::move(launcher); }
    int presentedFrames() const { return presentedFrames_; }
    // The pixel at (x, y) from the top-left of the last drawn frame as 0xRRGGBBAA; 0 outside.
    std::uint32_t PixelAt(int x, int y) const;
    // The picture itself (ARGB8888), for comparing whole frames; null when it could not be made.
    const SDL_Surface* surface() const { return surface_; }
    // Off: every changed frame is drawn whole instead of only where it changed (tests compare the two).
    void SetPartialRedraw(bool on);

    // ---- Backend
    std::string_view name() const override { return "offscreen"; }
    double Now() override;
    bool AdvanceClock(double seconds) override;
    void PollEvents(std::vector<InputEvent>& events) override;
    void Present() override { ++presentedFrames_; }
    bool quitRequested() const override { return quit_; }
    Vector2Int screenSize() const override { return size_; }
    // Makes a new surface of that size (the picture is lost until the next frame draws).
    void SetResolution(int width, int height, bool fullScreen) override;
    void SetClipboardText(std::string_view text) override { clipboard_ = std::string(text); }
    std::string clipboardText() override { return clipboard_; }
    bool OpenUrl(std::string_view url) override { return launcher_.Open(url); }
    bool CaptureScreenshot(const std::string& path) override;

    // ---- RenderSurface
    void DrawFrame(const DrawList& list, const PixelMapping& mapping, Color clearColor) override;
    const Rasterizer* rasterizer() const override { return rasterizer_.get(); }

private:
    void MakeSurface();
    void FreeSurface();

    Vector2Int size_;
    ClockKind clockKind_;
    double manualNow_ = 0;
    bool partialRedraw_ = true;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Rasterizer> rasterizer_;
    std::vector<InputEvent> pending_;
    std::string clipboard_;
    UrlLauncher launcher_;
    int presentedFrames_ = 0;
    bool quit_ = false;
};

}  // namespace varunel
