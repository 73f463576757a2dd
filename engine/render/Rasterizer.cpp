/*
 * Draws a DrawList through an SDL renderer and tries to spend little on what has not changed. Draw
 * skips a frame equal to the last one, and in software may redraw just the rectangle ChangedPixels
 * reports. It converts the vertices into scratch_, gets each texture from cache_ through Upload,
 * and sends each command out as geometry or, in software, as rectangle copies mixed with triangle
 * runs. last_, lastMapping_ and lastClear_ stand for what the target shows, and partial redraws
 * rely on that being true. AvoidMisreadQuads adds vertices to scratch_, so it runs after the
 * conversion and before anything is drawn.
 */
#include "engine/render/Rasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/DrawListDiff.h"
#include "engine/render/Texture.h"

namespace varunel {

namespace {

// A change covering more than this share of the screen is drawn as a whole frame.
constexpr float kMostOfTheScreen = 0.5f;

// Textures not drawn for this many drawn frames are released.
constexpr int kUnusedFramesBeforeRelease = 300;

// Adding a half rounds to the nearest value: 0.5 becomes 128. The clamp comes first, because
// converting a float outside the byte's range is undefined.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Rounds the edges rather than the size, so neighbours meet without a gap or an overlap. At scale
// 1.5 from origin 0, the spans 0 to 1 and 1 to 2 become pixels 0 to 2 and 2 to 3. Design y points
// up and pixel y down, so the top edge comes from y + height.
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

// SDL's software renderer takes two neighbouring triangles that share an edge and form an upright
// rectangle for a single blit, which is wrong when the texture is turned on it. Such pairs are
// found here and separated by giving the second triangle vertices of its own. Three indices go out
// for each whole triangle that comes in, so positions within a command stay the same.
void Rasterizer::AvoidMisreadQuads(std::span<const std::uint32_t> indices, std::vector<int>& out) {
    auto same = [](const SDL_FPoint& p, const SDL_FPoint& q) { return p.x == q.x && p.y == q.y; };
    // -1 means there is no earlier triangle to pair with. Draw calls this once per command, so
    // pairs are not sought across commands.
    int prev[3] = {-1, -1, -1};
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        int k[3] = {static_cast<int>(indices[t]), static_cast<int>(indices[t + 1]), static_cast<int>(indices[t + 2])};
        bool unsafe = false;
        bool quad = false;
        if (prev[0] >= 0) {
            int shared[3];
            int sharedCount = 0;
            int c = -1;
            // Splits the corners into those shared with the previous triangle and the one that is
            // new. For (0, 1, 2) and then (0, 2, 3), 0 and 2 are shared, `c` is 3 and `c2` becomes
            // 1.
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
                // Two triangles form a rectangle only if both free corners complete it, one on
                // each side of the shared diagonal. If either one's texture coordinate is turned,
                // the pair has to be split.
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
                // Growing scratch_ may move it, so the vertex is copied out first. With four
                // vertices in scratch_, the triangle (0, 2, 3) becomes (4, 5, 6).
                const SDL_Vertex copy = scratch_[static_cast<std::size_t>(v)];
                scratch_.push_back(copy);
                v = static_cast<int>(scratch_.size() - 1);
            }
        }
        out.insert(out.end(), k, k + 3);
        if (quad && !unsafe) {
            prev[0] = -1;  // SDL starts afresh after a rectangle
        } else {
            // After a split, `k` holds the new indices, so the next triangle is compared with what
            // SDL will really be given.
            std::copy(k, k + 3, prev);
        }
    }
}

// The cached textures belong to this object and the renderer does not, so the renderer must still
// exist at this point.
Rasterizer::~Rasterizer() { ForgetTextures(); }

void Rasterizer::ForgetTextures() {
    for (auto& [id, cached] : cache_) {
        if (cached.texture != nullptr) SDL_DestroyTexture(cached.texture);
    }
    cache_.clear();
    // With no last frame on record, the next Draw can neither skip nor redraw in part.
    haveLast_ = false;
}

// Returns the cache entry for `texture`, bringing its SDL copy up to date if the version has
// changed. The entry's SDL texture is null when none could be made, and the caller has to check
// for that.
Rasterizer::Cached& Rasterizer::Upload(const Texture& texture) {
    Cached& cached = cache_[texture.id()];
    // Stamped before the early returns, so a texture that needs no upload still counts as used.
    cached.lastUsedFrame = framesDrawn_;
    if (cached.texture != nullptr && cached.version == texture.version()) return cached;
    if (texture.width() <= 0 || texture.height() <= 0) return cached;
    // An SDL texture cannot change size. A new version of the same size reuses the one there is.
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
            return cached;
        }
        SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeLinear);
        cached.width = texture.width();
        cached.height = texture.height();
    }
    if (SDL_UpdateTexture(cached.texture, nullptr, texture.pixels().data(), texture.pitch()) != 0) {
        Log::Error(std::string("Rasterizer: texture upload failed: ") + SDL_GetError());
    }
    // Looks at every fourth byte from offset 3, the alpha in RGBA32, and stops at the first that
    // is not 255. Both this and the upload need the pixels, so they come before LetGoOfPixels.
    cached.opaque = true;
    const auto pixels = texture.pixels();
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        if (pixels[i] != 255) {
            cached.opaque = false;
            break;
        }
    }
    cached.version = texture.version();
    ++uploads_;
    // A picture that can be made again needs no second copy in memory once the renderer has one.
    texture.LetGoOfPixels();
    return cached;
}

void Rasterizer::DropUnused() {
    // Textures that are merely unused are looked for on every 60th drawn frame. One last used in
    // frame 10 is still kept at 300, being 290 frames old, and can go at 360. Skipped frames do
    // not age anything.
    const bool sweepUnused = framesDrawn_ % 60 == 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A texture that is gone is never drawn again: free its copy now (an SVG animated in size makes a
        // new one per size). One that merely went unused is freed after a while.
        const bool gone = !Texture::IsAlive(it->first);
        if (gone || (sweepUnused && framesDrawn_ - it->second.lastUsedFrame > kUnusedFramesBeforeRelease)) {
            if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

// A null texture means plain coloured shapes, whose blending SDL takes from the renderer's draw
// mode instead of from a texture.
void Rasterizer::SetBlend(SDL_Texture* texture, bool opaque) {
    // Blending costs the software renderer dearly; skip it where nothing shows through.
    const SDL_BlendMode blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, blend);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, blend);
    }
}

void Rasterizer::DrawRun(SDL_Texture* texture, bool textureOpaque, const int* indices, int count) {
    // DrawSoftware calls this for empty runs too.
    if (count <= 0) return;
    bool opaque = textureOpaque;
    // Blending can be left out only if the texture and every vertex of the run are opaque. One
    // see-through vertex is enough to need it for the whole run.
    for (int k = 0; opaque && k < count; ++k) opaque = scratch_[static_cast<std::size_t>(indices[k])].color.a == 255;
    SetBlend(texture, opaque);
    // The whole of scratch_ is passed, because the indices count from its start and not from the
    // start of the run.
    if (SDL_RenderGeometry(renderer_, texture, scratch_.data(), static_cast<int>(scratch_.size()), indices, count) != 0) {
        Log::Error(std::string("Rasterizer: drawing failed: ") + SDL_GetError());
    }
}

// Needs six readable indices at `k`. True means the pair has been dealt with, even if it covered
// nothing; false means nothing was drawn and the triangles still have to be.
bool Rasterizer::BlitQuad(SDL_Texture* texture, bool textureOpaque, Vector2 textureSize, const int* k) {
    // Two triangles (a, b, c), (a, c, d) going round an upright rectangle with one colour and a texture
    // mapping that is not turned: drawn as one fill or one copy, far cheaper in software than triangles.
    if (k[3] != k[0] || k[4] != k[2]) return false;
    const SDL_Vertex& a = scratch_[static_cast<std::size_t>(k[0])];
    const SDL_Vertex& b = scratch_[static_cast<std::size_t>(k[1])];
    const SDL_Vertex& c = scratch_[static_cast<std::size_t>(k[2])];
    const SDL_Vertex& d = scratch_[static_cast<std::size_t>(k[5])];
    auto sameColor = [](const SDL_Color& p, const SDL_Color& q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    };
    if (!sameColor(a.color, b.color) || !sameColor(a.color, c.color) || !sameColor(a.color, d.color)) return false;
    // The corners may go round in either direction. a (0,0), b (10,0), c (10,5), d (0,5) sets out
    // across, and a (0,0), b (0,5), c (10,5), d (10,0) sets out down.
    const bool abAcross = a.position.y == b.position.y && b.position.x == c.position.x && c.position.y == d.position.y &&
                          d.position.x == a.position.x;
    const bool abDown = a.position.x == b.position.x && b.position.y == c.position.y && c.position.x == d.position.x &&
                        d.position.y == a.position.y;
    if (!abAcross && !abDown) return false;
    if (texture != nullptr) {
        // u may change only across the screen and v only down it. A mirrored picture passes this
        // test, while one turned by a quarter does not.
        const bool straight = abAcross ? (a.tex_coord.x == d.tex_coord.x && b.tex_coord.x == c.tex_coord.x &&
                                          a.tex_coord.y == b.tex_coord.y && c.tex_coord.y == d.tex_coord.y)
                                       : (a.tex_coord.x == b.tex_coord.x && c.tex_coord.x == d.tex_coord.x &&
                                          b.tex_coord.y == c.tex_coord.y && d.tex_coord.y == a.tex_coord.y);
        if (!straight) return false;
    }
    // a and c are opposite corners, so these two give the whole rectangle. Position and texture
    // coordinate are swapped together below, which keeps each texture edge on its own side.
    float x0 = a.position.x, x1 = c.position.x, y0 = a.position.y, y1 = c.position.y;
    float u0 = a.tex_coord.x, u1 = c.tex_coord.x, v0 = a.tex_coord.y, v1 = c.tex_coord.y;
    if (x1 < x0) {
        std::swap(x0, x1);
        std::swap(u0, u1);
    }
    if (y1 < y0) {
        std::swap(y0, y1);
        std::swap(v0, v1);
    }
    if (x1 <= x0 || y1 <= y0) return true;  // nothing to cover
    const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    if (texture == nullptr) {
        SetBlend(nullptr, a.color.a == 255);
        SDL_SetRenderDrawColor(renderer_, a.color.r, a.color.g, a.color.b, a.color.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return true;
    }
    // A source rectangle cannot have a negative width, so mirroring is passed as a flag. u running
    // from 0.75 to 0.25 becomes 0.25 to 0.75 with a horizontal flip.
    int flip = SDL_FLIP_NONE;
    if (u1 < u0) {
        std::swap(u0, u1);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (v1 < v0) {
        std::swap(v0, v1);
        flip |= SDL_FLIP_VERTICAL;
    }
    // Both edges are rounded and the size is their difference. In a texture 256 wide, u from 0.25
    // to 0.5 gives texels 64 to 128.
    const int sx = static_cast<int>(std::lround(u0 * textureSize.x)), sy = static_cast<int>(std::lround(v0 * textureSize.y));
    const SDL_Rect src{sx, sy, static_cast<int>(std::lround(u1 * textureSize.x)) - sx,
                       static_cast<int>(std::lround(v1 * textureSize.y)) - sy};
    if (src.w <= 0 || src.h <= 0) return false;  // a sliver of one texel: leave it to the triangles
    // For example, 20 texels meant for a width of 20.4 at x 10.6 are copied unscaled, 20 wide at x
    // 11.
    SDL_FRect place = dst;
    if (std::abs(place.w - static_cast<float>(src.w)) < 1.0f && std::abs(place.h - static_cast<float>(src.h)) < 1.0f) {
        // Less than a pixel away from the texture's own size: copy it texel for texel at a whole-pixel
        // position. A software stretch of the same picture costs several times as much.
        place = {std::round(place.x), std::round(place.y), static_cast<float>(src.w), static_cast<float>(src.h)};
    }
    SetBlend(texture, textureOpaque && a.color.a == 255);
    SDL_SetTextureColorMod(texture, a.color.r, a.color.g, a.color.b);
    SDL_SetTextureAlphaMod(texture, a.color.a);
    SDL_RenderCopyExF(renderer_, texture, &src, &place, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // The colour and alpha factors stay on the cached texture after the copy, so they are set back
    // to neutral for its next use.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

// Tries at each triangle whether it and the next one make a rectangle for BlitQuad, and collects
// the others into runs for DrawRun. After a failed try it moves on by one triangle only, so a
// rectangle that begins at the second triangle is still found: nine indices with one loose
// triangle in front take `t` through 0, 3 and 9.
void Rasterizer::DrawSoftware(SDL_Texture* texture, bool textureOpaque, Vector2 textureSize, const int* indices,
                              int count) {
    // Index of the first triangle not yet drawn or blitted.
    int runStart = 0;
    int t = 0;
    while (t + 3 <= count) {
        if (t + 6 <= count && BlitQuad(texture, textureOpaque, textureSize, indices + t)) {
            DrawRun(texture, textureOpaque, indices + runStart, t - runStart);
            t += 6;
            runStart = t;
        } else {
            t += 3;
        }
    }
    DrawRun(texture, textureOpaque, indices + runStart, t - runStart);
}

// Returns false when the target already shows this frame and nothing was sent to the renderer.
bool Rasterizer::Draw(const DrawList& list, const PixelMapping& mapping, Color clearColor) {
    if (haveLast_ && mapping == lastMapping_ && clearColor == lastClear_ && list == last_) {
        ++framesSkipped_;
        return false;
    }
    // Raised before any Upload, so textures are stamped with the number of this frame.
    ++framesDrawn_;

    // In software, when the target still holds the last frame, only the part that changed is drawn again:
    // it is cleared and everything is drawn clipped to it, which gives the pixels a full redraw gives.
    SDL_Rect area{0, 0, mapping.targetSize.x, mapping.targetSize.y};
    bool partial = false;
    if (software_ && partialRedraw_ && haveLast_ && mapping == lastMapping_ && clearColor == lastClear_) {
        const Rect changed = ChangedPixels(last_, list, mapping);
        const float screen = static_cast<float>(mapping.targetSize.x) * static_cast<float>(mapping.targetSize.y);
        // On a target of 1000 x 800 the limit is 400000 pixels: a change of 500 x 700 is drawn in
        // part, one of 600 x 700 as a whole frame. An empty change also counts as partial and is
        // dealt with below.
        if (changed.width * changed.height <= kMostOfTheScreen * screen) {
            partial = true;
            ++framesDrawnInPart_;
            area = {static_cast<int>(changed.x), static_cast<int>(changed.y), static_cast<int>(changed.width),
                    static_cast<int>(changed.height)};
        }
    }

    SDL_RenderSetClipRect(renderer_, partial ? &area : nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(clearColor.r), ToByte(clearColor.g), ToByte(clearColor.b),
                           ToByte(clearColor.a));
    if (partial) {
        if (area.w > 0 && area.h > 0) SDL_RenderFillRect(renderer_, &area);  // a clear ignores the clip
    } else {
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (partial && (area.w <= 0 || area.h <= 0)) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        // Only the list needs recording, since a partial redraw requires the mapping and the clear
        // colour to be those of the last frame.
        last_ = list;
        return true;  // the lists differ only where nothing shows
    }

    const auto vertices = list.vertices();
    // Also drops the vertices that AvoidMisreadQuads added for the previous frame, so the list's
    // own indices fit again.
    scratch_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const DrawVertex& v = vertices[i];
        const Vector2 p = mapping.ToPixels(v.position);
        scratch_[i] = SDL_Vertex{{p.x, p.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}};
    }

    const auto indices = list.indices();
    const auto commands = list.commands();
    // Every command gets a start, empty ones too, so commandStarts_[c] belongs to commands[c]. The
    // starts are offsets and not pointers, because indexScratch_ may move while it grows.
    if (software_) {
        indexScratch_.clear();
        commandStarts_.clear();
        for (const DrawCommand& command : commands) {
            commandStarts_.push_back(static_cast<std::uint32_t>(indexScratch_.size()));
            AvoidMisreadQuads(indices.subspan(command.firstIndex, command.indexCount), indexScratch_);
        }
    }
    // Tells whether the renderer has a clip set at the moment, which saves a call for each
    // unclipped command in a full redraw.
    bool clipping = partial;
    for (std::size_t c = 0; c < commands.size(); ++c) {
        const DrawCommand& command = commands[c];
        if (command.indexCount == 0) continue;
        if (command.clipped) {
            SDL_Rect clip = ToPixelRect(command.clip, mapping);
            // The command's clip is narrowed to the changed area, since drawing outside it would
            // blend a second time over pixels that were not cleared. A command that misses the
            // area is skipped before its texture is uploaded.
            if (partial && !SDL_IntersectRect(&clip, &area, &clip)) continue;
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(renderer_, &clip);
            clipping = true;
        } else if (partial) {
            // The command before may have left a narrower clip, so the changed area is set again.
            SDL_RenderSetClipRect(renderer_, &area);
        } else if (clipping) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipping = false;
        }
        SDL_Texture* texture = nullptr;
        bool textureOpaque = true;
        Vector2 textureSize{};
        if (command.texture != nullptr) {
            const Cached& cached = Upload(*command.texture);
            // Skipped, because a null texture would be drawn as a plain coloured shape.
            if (cached.texture == nullptr) continue;
            texture = cached.texture;
            textureOpaque = cached.opaque;
            textureSize = {static_cast<float>(cached.width), static_cast<float>(cached.height)};
        }
        if (software_) {
            DrawSoftware(texture, textureOpaque, textureSize, indexScratch_.data() + commandStarts_[c],
                         static_cast<int>(command.indexCount));
        } else {
            // SDL takes int indices; ours are unsigned 32-bit of the same layout and always below INT_MAX.
            DrawRun(texture, textureOpaque, reinterpret_cast<const int*>(indices.data() + command.firstIndex),
                    static_cast<int>(command.indexCount));
        }
    }
    // Leaves the renderer without a clip for whatever is drawn to it next.
    if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);

    // Comes after the drawing, when the textures used in this frame carry its number.
    DropUnused();
    last_ = list;
    lastMapping_ = mapping;
    lastClear_ = clearColor;
    haveLast_ = true;
    return true;
}

}  // namespace varunel
