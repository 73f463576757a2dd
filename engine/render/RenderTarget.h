#pragma once
// A picture the engine draws into off screen: width × height pixels of 8-bit RGBA on SDL's software
// renderer, starting transparent black. Draw lists are drawn into it exactly as onto the screen, and its
// pixels are read back as a texture. Resampling a texture is drawing it over a whole target of the new size.
// (The target has no depth buffer: our drawing is in list order and never needs one.) Main thread only.

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace varunel {

class Rasterizer;
class Texture;

class RenderTarget {
public:
    // A size below 1 × 1, or one SDL cannot make, is logged; such a target is not valid() and draws nothing.
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    bool valid() const { return rasterizer_ != nullptr; }
    Vector2Int size() const { return size_; }
    // Design (0, 0)–(width, height) onto the target's pixels, one unit a pixel, y up.
    PixelMapping UnitMapping() const;

    // Clears to `clearColor`, then draws `list` (alpha-blended, in list order).
    void Draw(const DrawList& list, const PixelMapping& mapping, Color clearColor = Color::Clear());
    // Clears to transparent black and draws `texture` stretched over the whole target, its top-left corner
    // on the target's top-left.
    void DrawStretched(const Texture& texture);
    // The pixels now, as a new texture of the target's size (transparent when not valid).
    std::shared_ptr<Texture> ReadPixels() const;

private:
    Vector2Int size_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Rasterizer> rasterizer_;
};

}  // namespace varunel
