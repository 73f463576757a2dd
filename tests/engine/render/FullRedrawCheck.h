#pragma once
// Test helper: draws every frame of an offscreen engine a second time, whole, on a surface of its own, and
// compares it pixel for pixel with what the backend drew (only where it changed, when it could).

#include <SDL.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/platform/OffscreenBackend.h"
#include "engine/render/Rasterizer.h"
#include "engine/ui/Canvas.h"

namespace varunel::testing {

class FullRedrawCheck {
public:
    explicit FullRedrawCheck(Vector2Int size)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {
        if (renderer_ != nullptr) {
            rasterizer_ = std::make_unique<Rasterizer>(renderer_);
            rasterizer_->SetPartialRedraw(false);
        }
    }
    ~FullRedrawCheck() {
        rasterizer_.reset();
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (surface_ != nullptr) SDL_FreeSurface(surface_);
    }
    FullRedrawCheck(const FullRedrawCheck&) = delete;
    FullRedrawCheck& operator=(const FullRedrawCheck&) = delete;

    // Empty when the backend's picture equals a whole redraw of the canvas's last list, else where not.
    std::string Compare(const OffscreenBackend& backend, const Canvas& canvas) {
        const SDL_Surface* drawn = backend.surface();
        if (rasterizer_ == nullptr || drawn == nullptr) return "no surface";
        rasterizer_->Invalidate();
        rasterizer_->Draw(canvas.drawList(), canvas.mapping().pixelMapping(), canvas.clearColor);
        for (int y = 0; y < surface_->h; ++y) {
            const auto* a = static_cast<const std::uint8_t*>(drawn->pixels) + static_cast<std::ptrdiff_t>(y) * drawn->pitch;
            const auto* b = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
            if (std::memcmp(a, b, static_cast<std::size_t>(surface_->w) * 4) == 0) continue;
            for (int x = 0; x < surface_->w; ++x) {
                if (std::memcmp(a + x * 4, b + x * 4, 4) != 0) {
                    return "the pixel at (" + std::to_string(x) + ", " + std::to_string(y) + ") differs";
                }
            }
        }
        return {};
    }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<Rasterizer> rasterizer_;
};

}  // namespace varunel::testing
