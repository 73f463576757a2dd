#pragma once
// Draws DrawLists with an SDL_Renderer (the window's or a software one on a surface): every command is one
// SDL_RenderGeometry call, clip rectangles become SDL_RenderSetClipRect. Textures are uploaded the first
// time they are drawn and again only when their version changed. A frame whose list and mapping equal the
// previous frame's is not drawn at all: the target still holds those pixels. On the software renderer a
// frame that changed only in part is drawn only there (see DrawListDiff.h): the changed rectangle is cleared
// and the whole list drawn clipped to it, which leaves the pixels a full redraw would; a change over most of
// the screen is drawn whole.
//
// The renderer is borrowed; destroy the Rasterizer before it. Main thread only.

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace varunel {

class Rasterizer {
public:
    explicit Rasterizer(SDL_Renderer* renderer);
    ~Rasterizer();
    Rasterizer(const Rasterizer&) = delete;
    Rasterizer& operator=(const Rasterizer&) = delete;

    // Clears the current render target to `clearColor` and draws `list`, unless it is the same frame as the
    // last one drawn (then nothing happens). True when it drew.
    bool Draw(const DrawList& list, const PixelMapping& mapping, Color clearColor = Color::Black());
    // The next Draw draws even an unchanged frame, and draws it whole (after a resize, an exposed window, a
    // lost target).
    void Invalidate() { haveLast_ = false; }
    // Off: every changed frame is drawn whole (tests compare the two ways).
    void SetPartialRedraw(bool on) { partialRedraw_ = on; }
    // Drops every uploaded texture (a renderer reset loses them).
    void ForgetTextures();

    // ---- figures, for tests and benchmarks
    int framesDrawn() const { return framesDrawn_; }
    int framesSkipped() const { return framesSkipped_; }
    // Of the frames drawn, those drawn only where they changed.
    int framesDrawnInPart() const { return framesDrawnInPart_; }
    // Texture uploads so far (first uploads and re-uploads after a change).
    int uploads() const { return uploads_; }
    int cachedTextureCount() const { return static_cast<int>(cache_.size()); }

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        int lastUsedFrame = 0;
        bool opaque = false;  // every pixel has alpha 255
    };
    // The cache entry for `texture`, uploading it when new or changed; its texture is null when it cannot be
    // made.
    Cached& Upload(const Texture& texture);
    void DropUnused();
    void SetBlend(SDL_Texture* texture, bool opaque);
    // One SDL_RenderGeometry call over `count` indices of scratch_.
    void DrawRun(SDL_Texture* texture, bool textureOpaque, const int* indices, int count);
    // The software renderer's path: upright one-colour rectangles become fills and copies, the rest runs of
    // triangles, in the original order.
    void DrawSoftware(SDL_Texture* texture, bool textureOpaque, Vector2 textureSize, const int* indices, int count);
    // Draws the triangle pair at `k` as one fill or copy when it is such a rectangle; false otherwise.
    bool BlitQuad(SDL_Texture* texture, bool textureOpaque, Vector2 textureSize, const int* k);
    // SDL's software renderer turns two triangles that form an axis-aligned rectangle into a blit, which
    // ignores a texture turned by a quarter (it comes out flipped instead).
    // Rewrites `indices` (appending copies of vertices to scratch_) so that such pairs share no vertex.
    void AvoidMisreadQuads(std::span<const std::uint32_t> indices, std::vector<int>& out);

    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, Cached> cache_;
    std::vector<SDL_Vertex> scratch_;
    std::vector<int> indexScratch_;
    std::vector<std::uint32_t> commandStarts_;
    DrawList last_;
    PixelMapping lastMapping_;
    Color lastClear_;
    bool haveLast_ = false;
    bool software_ = false;
    bool partialRedraw_ = true;
    int framesDrawn_ = 0;
    int framesDrawnInPart_ = 0;
    int framesSkipped_ = 0;
    int uploads_ = 0;
};

}  // namespace varunel
