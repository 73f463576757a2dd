#pragma once
// The desktop backend: an SDL window (540 × 960 at first, resizable) with an accelerated, vsynced renderer,
// or SDL's software renderer where no accelerated one can be made (the log says which). Frames are drawn
// into a target texture that stays on screen, so an unchanged frame is neither drawn nor presented; the
// target is copied to the window again only after the window was exposed or resized.
//
// Create returns null when there is no display (the caller falls back to the offscreen backend).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/platform/SdlEventTranslator.h"
#include "engine/platform/UrlLauncher.h"
#include "engine/render/RenderSurface.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace varunel {

class Rasterizer;

class SdlWindowBackend final : public Backend, public RenderSurface {
public:
    struct Options {
        Vector2Int windowSize{540, 960};
        std::string title = "Varunel";
        bool vsync = true;
    };

    // Null (with a log line saying why) when video or the window cannot be set up.
    static std::unique_ptr<SdlWindowBackend> Create(const Options& options);
    static std::unique_ptr<SdlWindowBackend> Create() { return Create(Options{}); }
    ~SdlWindowBackend() override;
    SdlWindowBackend(const SdlWindowBackend&) = delete;
    SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

    // True for a hardware renderer, false for the software fallback.
    bool accelerated() const { return accelerated_; }
    const std::string& rendererName() const { return rendererName_; }
    void SetUrlLauncher(UrlLauncher launcher) { launcher_ = std::move(launcher); }

    // ---- Backend
    std::string_view name() const override { return "sdl"; }
    double Now() override;
    void PollEvents(std::vector<InputEvent>& events) override;
    void Present() override;
    // Sleeps out the rest of the frame when no vsynced present paced it (idle frames present nothing).
    void WaitForNextFrame(double frameStart, int targetFrameRate) override;
    bool quitRequested() const override { return quit_; }
    Vector2Int screenSize() const override;
    void SetResolution(int width, int height, bool fullScreen) override;
    void SetClipboardText(std::string_view text) override;
    std::string clipboardText() override;
    bool OpenUrl(std::string_view url) override { return launcher_.Open(url); }
    bool CaptureScreenshot(const std::string& path) override;
    void SetTextInputActive(bool active, Rect area) override;

    // ---- RenderSurface
    void DrawFrame(const DrawList& list, const PixelMapping& mapping, Color clearColor) override;
    const Rasterizer* rasterizer() const override { return rasterizer_.get(); }

private:
    SdlWindowBackend() = default;
    // (Re)makes the target texture at the drawable size; false when targets are not available.
    bool EnsureTarget();
    // The window went to the background (focus lost, minimised) or came back.
    void ReportPaused(bool paused);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;
    Vector2Int targetSize_{};
    PixelMapping mapping_{};  // of the last drawn frame, for placing the IME window
    std::unique_ptr<Rasterizer> rasterizer_;
    SdlEventTranslator translator_;
    UrlLauncher launcher_;
    std::string rendererName_;
    bool accelerated_ = false;
    bool vsync_ = false;
    bool useTarget_ = true;
    bool presentPending_ = false;
    bool presentedThisFrame_ = false;
    bool quit_ = false;
};

}  // namespace varunel
