/*
 * Sets up a software renderer over an in-memory surface and hands draw lists to a Rasterizer bound
 * to it. Setup runs surface, renderer, rasterizer and stops at the first failure, so a null
 * rasterizer marks a target that cannot draw. Reading back copies straight from the surface's
 * memory, without going through the renderer.
 */
#include "engine/render/RenderTarget.h"

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Texture.h"

namespace varunel {

RenderTarget::RenderTarget(int width, int height) : size_{width, height} {
    if (width < 1 || height < 1) {
        Log::Error("RenderTarget: cannot make a target of " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    // RGBA32 means bytes in the order R, G, B, A on either endianness, which lets ReadPixels copy
    // rows unconverted.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_ == nullptr) {
        Log::Error(std::string("RenderTarget: cannot make a surface: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) {
        Log::Error(std::string("RenderTarget: cannot make a software renderer: ") + SDL_GetError());
        return;
    }
    rasterizer_ = std::make_unique<Rasterizer>(renderer_);
    Draw(DrawList{}, UnitMapping());
}

RenderTarget::~RenderTarget() {
    // Reset by hand because members are destroyed only after this body, when the renderer it
    // borrows would already be gone.
    rasterizer_.reset();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

PixelMapping RenderTarget::UnitMapping() const {
    // Design y = 0 lands on the bottom edge: at height 100, y = 100 maps to pixel row 0.
    return {1, {0, static_cast<float>(size_.y)}, size_};
}

void RenderTarget::Draw(const DrawList& list, const PixelMapping& mapping, Color clearColor) {
    if (!rasterizer_) return;
    rasterizer_->Invalidate();  // every call draws, even the same list again
    rasterizer_->Draw(list, mapping, clearColor);
}

void RenderTarget::DrawStretched(const Texture& texture) {
    DrawList list;
    list.AddRect({0, 0, static_cast<float>(size_.x), static_cast<float>(size_.y)}, Color32{}, &texture);
    Draw(list, UnitMapping());
}

std::shared_ptr<Texture> RenderTarget::ReadPixels() const {
    auto texture = Texture::Make(size_.x > 0 ? size_.x : 0, size_.y > 0 ? size_.y : 0);
    if (surface_ == nullptr) return texture;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size_.x) * size_.y * 4);
    const auto* pixels = static_cast<const std::uint8_t*>(surface_->pixels);
    for (int y = 0; y < size_.y; ++y) {
        // Rows are copied singly since pitch may exceed width * 4, while the result is tightly
        // packed.
        std::memcpy(rgba.data() + static_cast<std::size_t>(y) * size_.x * 4, pixels + static_cast<std::ptrdiff_t>(y) * surface_->pitch,
                    static_cast<std::size_t>(size_.x) * 4);
    }
    texture->SetPixels(size_.x, size_.y, std::move(rgba));
    return texture;
}

}  // namespace varunel
