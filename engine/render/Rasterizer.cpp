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

Rasterizer::Rasterizer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void Rasterizer::AvoidMisreadQuads(std::span<const std::uint32_t> indices, std::vector<int>& out) {
    auto same = [](const SDL_FPoint& p, const SDL_FPoint& q) { return p.x == q.x && p.y == q.y; };
    int prev[3] = {-1, -1, -1};
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        int k[3] = {static_cast<int>(indices[t]), static_cast<int>(indices[t + 1]), static_cast<int>(indices[t + 2])};
        bool unsafe = false;
        bool quad = false;
        if (prev[0] >= 0) {
            int shared[3];
            int sharedCount = 0;
            int c = -1;
            for (int v : k) {
                if (v == prev[0] || v == prev[1] || v == prev[2]) {
                    shared[sharedCount++] = v;
                } else {
                    c = v;
                }
            }
            if (sharedCount == 2 && c >= 0) {
                int c2 = -1;
                for (int v : prev) {
                    if (v != shared[0] && v != shared[1]) c2 = v;
                }
                const SDL_Vertex& a = scratch_[static_cast<std::size_t>(shared[0])];
                const SDL_Vertex& b = scratch_[static_cast<std::size_t>(shared[1])];
                // Whether corner `o` completes the rectangle spanned by the diagonal a–b, and if so whether
                // its texture coordinate follows the unturned mapping SDL's blit assumes.
                auto corner = [&](const SDL_Vertex& o, bool& mappedStraight) {
                    if (o.position.x == a.position.x && o.position.y == b.position.y) {
                        mappedStraight = o.tex_coord.x == a.tex_coord.x && o.tex_coord.y == b.tex_coord.y;
                        return true;
                    }
                    if (o.position.y == a.position.y && o.position.x == b.position.x) {
                        mappedStraight = o.tex_coord.x == b.tex_coord.x && o.tex_coord.y == a.tex_coord.y;
                        return true;
                    }
                    return false;
                };
                bool straightC = false, straightC2 = false;
                if (c2 >= 0 && !same(a.position, b.position) &&
                    corner(scratch_[static_cast<std::size_t>(c)], straightC) &&
                    corner(scratch_[static_cast<std::size_t>(c2)], straightC2)) {
                    quad = true;
                    unsafe = !straightC || !straightC2;
                }
            }
        }
        if (unsafe) {
            // Fresh copies share nothing with the previous triangle, so SDL draws both as triangles.
            for (int& v : k) {
                const SDL_Vertex copy = scratch_[static_cast<std::size_t>(v)];
                scratch_.push_back(copy);
                v = static_cast<int>(scratch_.size() - 1);
            }
        }
        out.insert(out.end(), k, k + 3);
        if (quad && !unsafe) {
            prev[0] = -1;  // SDL starts afresh after a rectangle
        } else {
            std::copy(k, k + 3, prev);
        }
    }
}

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
    const auto commands = list.commands();
    if (software_) {
        indexScratch_.clear();
        commandStarts_.clear();
        for (const DrawCommand& command : commands) {
            commandStarts_.push_back(static_cast<std::uint32_t>(indexScratch_.size()));
            AvoidMisreadQuads(indices.subspan(command.firstIndex, command.indexCount), indexScratch_);
        }
    }
    bool clipping = false;
    for (std::size_t c = 0; c < commands.size(); ++c) {
        const DrawCommand& command = commands[c];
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
        const int* first = software_ ? indexScratch_.data() + commandStarts_[c]
                                     : reinterpret_cast<const int*>(indices.data() + command.firstIndex);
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
