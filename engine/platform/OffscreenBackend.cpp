/*
 * Draws frames in software into a memory surface and keeps its own clock, input queue and
 * clipboard. The drawing chain is surface, then renderer, then rasterizer, and a failure in making
 * one leaves the later ones null, which the drawing and reading methods check for. Step moves the
 * clock first and then runs the attached engine's frame, so that frame sees the new time.
 */
#include "engine/platform/OffscreenBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/render/Rasterizer.h"

namespace varunel {

OffscreenBackend::OffscreenBackend(Vector2Int size, ClockKind clock) : size_(size), clockKind_(clock) {
    if (size_.x <= 0 || size_.y <= 0) {
        Log::Error("Offscreen size " + std::to_string(size_.x) + " x " + std::to_string(size_.y) +
                   " is not usable; using 1080 x 1920");
        size_ = {1080, 1920};
    }
    MakeSurface();
}

OffscreenBackend::~OffscreenBackend() { FreeSurface(); }

void OffscreenBackend::MakeSurface() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, size_.x, size_.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr) {
        Log::Error(std::string("Offscreen backend: cannot make a surface: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) {
        Log::Error(std::string("Offscreen backend: cannot make a software renderer: ") + SDL_GetError());
        return;
    }
    rasterizer_ = std::make_unique<Rasterizer>(renderer_);
    // A new rasterizer knows nothing of an earlier SetPartialRedraw call, so the remembered
    // setting is applied each time one is made.
    rasterizer_->SetPartialRedraw(partialRedraw_);
}

// Takes the chain down in the reverse order of MakeSurface, since the renderer draws into the
// surface and the rasterizer uses the renderer. The pointers are set to null so that a MakeSurface
// that fails afterwards leaves ok() false and nothing is destroyed twice.
void OffscreenBackend::FreeSurface() {
    rasterizer_.reset();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

void OffscreenBackend::Step(double seconds) {
    AdvanceClock(seconds);
    if (engine() != nullptr) engine()->RunFrame();
}

double OffscreenBackend::Now() {
    if (clockKind_ == ClockKind::Manual) return manualNow_;
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool OffscreenBackend::AdvanceClock(double seconds) {
    if (clockKind_ == ClockKind::Real) return Backend::AdvanceClock(seconds);
    // Zero and negative steps leave the clock where it is, so manual time does not run backwards.
    if (seconds > 0) manualNow_ += seconds;
    return true;
}

void OffscreenBackend::PollEvents(std::vector<InputEvent>& events) {
    for (InputEvent& e : pending_) events.push_back(std::move(e));
    pending_.clear();
}

void OffscreenBackend::SetResolution(int width, int height, bool) {
    // Checked before FreeSurface, so a refused size keeps the current picture and renderer.
    if (width <= 0 || height <= 0) {
        Log::Error("Offscreen backend: cannot use a size of " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    FreeSurface();
    size_ = {width, height};
    MakeSurface();
}

void OffscreenBackend::SetPartialRedraw(bool on) {
    partialRedraw_ = on;
    if (rasterizer_) rasterizer_->SetPartialRedraw(on);
}

void OffscreenBackend::DrawFrame(const DrawList& list, const PixelMapping& mapping, Color clearColor) {
    if (rasterizer_) rasterizer_->Draw(list, mapping, clearColor);
}

std::uint32_t OffscreenBackend::PixelAt(int x, int y) const {
    if (surface_ == nullptr || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    // Rows are pitch bytes apart, which may be more than width * 4.
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    std::uint32_t argb = 0;
    std::memcpy(&argb, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(argb, surface_->format, &r, &g, &b, &a);
    // An opaque pixel of r 255, g 128, b 0 comes back as 0xFF8000FF.
    return (std::uint32_t{r} << 24) | (std::uint32_t{g} << 16) | (std::uint32_t{b} << 8) | a;
}

bool OffscreenBackend::CaptureScreenshot(const std::string& path) {
    if (surface_ == nullptr) {
        Log::Error("Offscreen backend: no picture to write to " + path);
        return false;
    }
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        Log::Error("Cannot write screenshot " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace varunel
