#include "engine/render/Rasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace varunel {

namespace {

// Textures not drawn for this many drawn frames are released.
constexpr int kUnusedFramesBeforeRelease = 300;

Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Rect ToPixelRect(Rect design, const PixelMapping& m) {
    const float x0 = std::round(m.origin.x + design.x * m.scale);
    const float x1 = std::round(m.origin.x + (design.x + design.width) * m.scale);
    const float top = std::round(m.origin.y - (design.y + design.height) * m.scale);
    const float bottom = std::round(m.origin.y - design.y * m.scale);
    return {static_cast<int>(x0), static_cast<int>(top), static_cast<int>(std::max(0.0f, x1 - x0)),
            static_cast<int>(std::max(0.0f, bottom - top))};
}

}  // namespace

Rasterizer::Rasterizer(SDL_Renderer* renderer) : renderer_(renderer) {}

Rasterizer::~Rasterizer() { ForgetTextures(); }

void Rasterizer::ForgetTextures() {
    for (auto& [id, cached] : cache_) {
        if (cached.texture != nullptr) SDL_DestroyTexture(cached.texture);
    }
    cache_.clear();
    haveLast_ = false;
}

SDL_Texture* Rasterizer::Upload(const Texture& texture) {
    Cached& cached = cache_[texture.id()];
    cached.lastUsedFrame = framesDrawn_;
    if (cached.texture != nullptr && cached.version == texture.version()) return cached.texture;
    if (texture.width() <= 0 || texture.height() <= 0) return nullptr;
    if (cached.texture != nullptr && (cached.width != texture.width() || cached.height != texture.height())) {
        SDL_DestroyTexture(cached.texture);
        cached.texture = nullptr;
    }
    if (cached.texture == nullptr) {
        cached.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           texture.width(), texture.height());
        if (cached.texture == nullptr) {
            Log::Error("Rasterizer: cannot make a " + std::to_string(texture.width()) + " x " +
                       std::to_string(texture.height()) + " texture: " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeLinear);
        cached.width = texture.width();
        cached.height = texture.height();
    }
    if (SDL_UpdateTexture(cached.texture, nullptr, texture.pixels().data(), texture.pitch()) != 0) {
        Log::Error(std::string("Rasterizer: texture upload failed: ") + SDL_GetError());
    }
    cached.version = texture.version();
    ++uploads_;
    return cached.texture;
}

void Rasterizer::DropUnused() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (framesDrawn_ - it->second.lastUsedFrame > kUnusedFramesBeforeRelease) {
            if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

bool Rasterizer::Draw(const DrawList& list, const PixelMapping& mapping, Color clearColor) {
    if (haveLast_ && mapping == lastMapping_ && clearColor == lastClear_ && list == last_) {
        ++framesSkipped_;
        return false;
    }
    ++framesDrawn_;

    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(clearColor.r), ToByte(clearColor.g), ToByte(clearColor.b),
                           ToByte(clearColor.a));
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    const auto vertices = list.vertices();
    scratch_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const DrawVertex& v = vertices[i];
        const Vector2 p = mapping.ToPixels(v.position);
        scratch_[i] = SDL_Vertex{{p.x, p.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}};
    }

    const auto indices = list.indices();
    bool clipping = false;
    for (const DrawCommand& command : list.commands()) {
        if (command.indexCount == 0) continue;
        if (command.clipped) {
            const SDL_Rect clip = ToPixelRect(command.clip, mapping);
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(renderer_, &clip);
            clipping = true;
        } else if (clipping) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipping = false;
        }
        SDL_Texture* texture = command.texture != nullptr ? Upload(*command.texture) : nullptr;
        if (command.texture != nullptr && texture == nullptr) continue;
        // SDL takes int indices; ours are unsigned 32-bit of the same layout and always below INT_MAX here.
        const int* first = reinterpret_cast<const int*>(indices.data() + command.firstIndex);
        if (SDL_RenderGeometry(renderer_, texture, scratch_.data(), static_cast<int>(scratch_.size()), first,
                               static_cast<int>(command.indexCount)) != 0) {
            Log::Error(std::string("Rasterizer: drawing failed: ") + SDL_GetError());
        }
    }
    if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);

    if (framesDrawn_ % 60 == 0) DropUnused();
    last_ = list;
    lastMapping_ = mapping;
    lastClear_ = clearColor;
    haveLast_ = true;
    return true;
}

}  // namespace varunel
