/*
 * Opens an SDL window, gathers its events for the engine and shows the frames a Rasterizer draws.
 * In a frame, PollEvents refreshes the sizes and translates events, DrawFrame has the rasterizer
 * draw into the target texture, Present shows the result, and WaitForNextFrame sleeps out the
 * rest. Two flags link these steps: presentPending_ says there is something to show, and
 * presentedThisFrame_, cleared by PollEvents, says that a present took place. Invalidate is called
 * wherever the old picture can no longer be relied on.
 */
#include "engine/platform/SdlWindowBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string_view>

#include "engine/base/Log.h"
#include "engine/core/AppLifecycle.h"
#include "engine/render/Rasterizer.h"

namespace varunel {

// Builds the backend in stages, each needing the one before: video, window, renderer, rasterizer.
// Once the backend object exists, an early return lets its destructor undo the stages reached;
// before that, the video subsystem has to be quit by hand.
std::unique_ptr<SdlWindowBackend> SdlWindowBackend::Create(const Options& options) {
    // Long IME compositions then arrive as SDL_TEXTEDITING_EXT with heap-allocated text, which
    // PollEvents has to free.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    // Left to itself SDL falls back to its "offscreen" video driver (EGL and a GL rasteriser) when there is
    // no display; only real displays count here, and the caller falls back to our own offscreen backend.
    if (SDL_getenv("SDL_VIDEODRIVER") == nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("sdl: no display: ") + SDL_GetError());
        return nullptr;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    // The dummy driver shows nothing, but asked for by name it is a window all the same: benchmarks start
    // the windowed game on it to measure a start without a display.
    const char* named = SDL_getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER=dummy both names match and the window is made; if SDL ends up on dummy
    // without being asked, the result is null.
    const bool dummyAskedFor = driver == "dummy" && named != nullptr && std::string_view(named) == "dummy";
    if (driver == "offscreen" || (driver == "dummy" && !dummyAskedFor) || driver == "evdev") {
        Log::Warning("sdl: no display (only the \"" + driver + "\" video driver)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<SdlWindowBackend> backend(new SdlWindowBackend());
    backend->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.windowSize.x, options.windowSize.y,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (backend->window_ == nullptr) {
        Log::Warning(std::string("sdl: cannot open a window: ") + SDL_GetError());
        return nullptr;  // the destructor quits the video subsystem
    }
    // Text entry runs only while a text field has the focus (SDL starts it by default on desktops).
    SDL_StopTextInput();
    // The target-texture flag is needed because EnsureTarget draws frames into a texture rather
    // than straight to the window.
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, flags);
    if (backend->renderer_ == nullptr) {
        Log::Warning(std::string("sdl: no accelerated renderer (") + SDL_GetError() + "); using the software renderer");
        backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (backend->renderer_ == nullptr) {
        Log::Error(std::string("sdl: cannot make any renderer: ") + SDL_GetError());
        return nullptr;
    }
    // A renderer may differ from what was requested, so the flags are read back. WaitForNextFrame
    // relies on vsync_ being what the renderer reports: a wrong true would leave presented frames
    // unpaced.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(backend->renderer_, &info);
    backend->rendererName_ = info.name != nullptr ? info.name : "?";
    backend->accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    backend->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    backend->useTarget_ = SDL_RenderTargetSupported(backend->renderer_) == SDL_TRUE;
    Log::Info("sdl: renderer " + backend->rendererName_ + (backend->accelerated_ ? ", accelerated" : ", software") +
              (backend->vsync_ ? ", vsync" : ", no vsync") + (backend->useTarget_ ? "" : ", no target textures"));
    backend->rasterizer_ = std::make_unique<Rasterizer>(backend->renderer_);
    // Gives the translator real sizes before the first poll.
    int w = 0, h = 0;
    SDL_GetWindowSize(backend->window_, &w, &h);
    backend->translator_.SetSizes({w, h}, backend->screenSize());
    return backend;
}

// Tears down in reverse order of creation: the rasterizer uses the renderer, the target texture
// belongs to the renderer, and the renderer belongs to the window. The null checks cover a backend
// that Create gave up on halfway.
SdlWindowBackend::~SdlWindowBackend() {
    rasterizer_.reset();
    if (target_ != nullptr) SDL_DestroyTexture(target_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Seconds from SDL's high-resolution counter; only differences between two readings mean anything.
double SdlWindowBackend::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Drawable size in pixels, which can exceed the window size on high-DPI screens. Without a
// renderer, or when the query fails, it is 540 x 960.
Vector2Int SdlWindowBackend::screenSize() const {
    int w = 0, h = 0;
    if (renderer_ == nullptr || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return {540, 960};
    return {w, h};
}

void SdlWindowBackend::ReportPaused(bool paused) {
    if (engine() != nullptr) AppLifecycle::Of(*engine()).SetPaused(paused);
}

// Drains the whole SDL queue. Window and render events update the backend first, then every event
// also goes to the translator, which appends to `events`.
void SdlWindowBackend::PollEvents(std::vector<InputEvent>& events) {
    presentedThisFrame_ = false;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // Set before the loop so that pointer positions in this batch are mapped with the current
    // sizes.
    translator_.SetSizes({w, h}, screenSize());
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT:
                // The window's content was lost, so it must be shown again even if the next draw
                // list is unchanged.
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    presentPending_ = true;
                    // Without a target texture the back buffer must be drawn again before it is shown.
                    if (!useTarget_) rasterizer_->Invalidate();
                }
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    ReportPaused(true);
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_RESTORED)
                    ReportPaused(false);
                // Sizes are read again at once, because events later in the same queue already
                // refer to the new window size.
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    SDL_GetWindowSize(window_, &w, &h);
                    translator_.SetSizes({w, h}, screenSize());
                    rasterizer_->Invalidate();
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND: ReportPaused(true); break;
            case SDL_APP_DIDENTERFOREGROUND: ReportPaused(false); break;
            // The textures survive here but the contents of render targets do not, so a redraw is
            // enough.
            case SDL_RENDER_TARGETS_RESET: rasterizer_->Invalidate(); break;
            // All textures are lost with the device. Clearing target_ makes the next EnsureTarget
            // create a new one, which also invalidates the rasterizer.
            case SDL_RENDER_DEVICE_RESET:
                rasterizer_->ForgetTextures();
                if (target_ != nullptr) SDL_DestroyTexture(target_);
                target_ = nullptr;
                break;
            default: break;
        }
        translator_.Translate(event, events);
        // Freed only after Translate, which may still read the text.
        if (event.type == SDL_TEXTEDITING_EXT) SDL_free(event.editExt.text);
    }
}

// Keeps the present texture while the drawable size is unchanged. Going from 540 x 960 to 800 x
// 960 destroys it and makes another.
bool SdlWindowBackend::EnsureTarget() {
    if (!useTarget_) return false;
    const Vector2Int size = screenSize();
    if (target_ != nullptr && size == targetSize_) return true;
    if (target_ != nullptr) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    if (target_ == nullptr) {
        Log::Warning(std::string("sdl: no target texture (") + SDL_GetError() + "); drawing to the window directly");
        // One failure turns targets off for good, so creation is not retried and the warning is
        // not repeated each frame.
        useTarget_ = false;
        return false;
    }
    targetSize_ = size;
    // The new texture holds no picture yet, so even an unchanged list has to be drawn into it.
    rasterizer_->Invalidate();
    return true;
}

void SdlWindowBackend::DrawFrame(const DrawList& list, const PixelMapping& mapping, Color clearColor) {
    const bool toTarget = EnsureTarget();
    if (toTarget) SDL_SetRenderTarget(renderer_, target_);
    mapping_ = mapping;
    // When Draw returns false the flag is left alone, since an exposure may have set it already.
    if (rasterizer_->Draw(list, mapping, clearColor)) presentPending_ = true;
    // Back to the window, which is where Present copies the texture.
    if (toTarget) SDL_SetRenderTarget(renderer_, nullptr);
}

// Does nothing on idle frames, leaving presentedThisFrame_ false so that WaitForNextFrame sleeps
// instead.
void SdlWindowBackend::Present() {
    if (!presentPending_) return;
    if (useTarget_ && target_ != nullptr) SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    presentPending_ = false;
    presentedThisFrame_ = true;
}

void SdlWindowBackend::WaitForNextFrame(double frameStart, int targetFrameRate) {
    // A vsynced present has already waited for the display; sleeping as well would lengthen the
    // frame.
    if (presentedThisFrame_ && vsync_) return;
    // A rate of zero or less counts as 60. At 60 a frame is 16.67 ms; with 5 ms used, 11.67 ms are
    // left and SDL_Delay gets 11, as the fraction is cut off. Remainders of 1 ms or less are not
    // slept.
    const double frame = 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60);
    const double left = frameStart + frame - Now();
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
}

void SdlWindowBackend::SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) {
        Log::Error("sdl: cannot use a window size of " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    // Desktop full screen keeps the desktop's own resolution, so width and height take effect only
    // in windowed mode, though they must be positive in both.
    SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullScreen) SDL_SetWindowSize(window_, width, height);
    rasterizer_->Invalidate();
}

void SdlWindowBackend::SetClipboardText(std::string_view text) {
    // Copied into a string because SDL needs a terminating null, which a string_view need not
    // have.
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
        Log::Error(std::string("sdl: cannot write the clipboard: ") + SDL_GetError());
    }
}

std::string SdlWindowBackend::clipboardText() {
    char* text = SDL_GetClipboardText();
    std::string result = text != nullptr ? text : "";
    // SDL hands over ownership of the text, so it is freed once copied; freeing null is harmless.
    SDL_free(text);
    return result;
}

void SdlWindowBackend::SetTextInputActive(bool active, Rect area) {
    if (!active) {
        SDL_StopTextInput();
        return;
    }
    // The field's rectangle in window coordinates (drawable pixels scaled back on high-density screens).
    int windowW = 0, windowH = 0, drawW = 0, drawH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer_, &drawW, &drawH);
    const float sx = drawW > 0 ? static_cast<float>(windowW) / static_cast<float>(drawW) : 1.0f;
    const float sy = drawH > 0 ? static_cast<float>(windowH) / static_cast<float>(drawH) : 1.0f;
    // Design y points up, so the top edge is y + height. With scale 2, origin (0, 1920), a 1080 x
    // 1920 drawable and a 540 x 960 window, area (100, 200, 300, 50) has its top left at pixel
    // (200, 1420), hence window (100, 710), sized 300 x 50.
    const Vector2 topLeft = mapping_.ToPixels({area.x, area.y + area.height});
    SDL_Rect rect{static_cast<int>(topLeft.x * sx), static_cast<int>(topLeft.y * sy),
                  static_cast<int>(area.width * mapping_.scale * sx), static_cast<int>(area.height * mapping_.scale * sy)};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

bool SdlWindowBackend::CaptureScreenshot(const std::string& path) {
    // Matches the texture that will be read, whose size can lag behind the window until the next
    // DrawFrame.
    const Vector2Int size = useTarget_ && target_ != nullptr ? targetSize_ : screenSize();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        Log::Error(std::string("sdl: cannot capture the screen: ") + SDL_GetError());
        return false;
    }
    // SDL reads pixels from the current render target, so the texture is bound for the read and
    // unbound straight after, even if the read fails.
    if (useTarget_ && target_ != nullptr) SDL_SetRenderTarget(renderer_, target_);
    const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch);
    if (useTarget_ && target_ != nullptr) SDL_SetRenderTarget(renderer_, nullptr);
    bool ok = read == 0;
    if (!ok) {
        Log::Error(std::string("sdl: cannot read the screen: ") + SDL_GetError());
    } else if (IMG_SavePNG(surface, path.c_str()) != 0) {
        Log::Error("Cannot write screenshot " + path + ": " + IMG_GetError());
        ok = false;
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace varunel
