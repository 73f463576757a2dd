#pragma once
// Pixels on the CPU side: RGBA, 8 bits a channel, straight (not premultiplied) alpha, rows from the top.
// A rasteriser uploads a texture the first time it draws it and again only after its version changed, so
// change pixels through SetPixels or MutablePixels + MarkChanged, never behind its back.
//
// A deferred texture knows its size at once and makes its pixels the first time anything reads them (a
// picture rasterised only when it is drawn, or ahead on a worker thread): Realise() and every pixel read
// may be called from any thread, and the pixels are made once. Everything else is for one thread at a time.

#include <cstddef>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace varunel {

class Texture {
public:
    // A transparent texture of the given size (0 × 0 allowed: it draws nothing).
    Texture(int width, int height);
    // Takes `rgba` (width × height × 4 bytes); a size that does not match is logged and the texture stays
    // transparent.
    Texture(int width, int height, std::vector<std::uint8_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> Make(int width, int height) { return std::make_shared<Texture>(width, height); }
    // A texture of that size whose pixels `make` returns when first needed (width × height × 4 bytes; any
    // other size, such as nothing after a logged failure, leaves it transparent). `make` runs at most once,
    // on whichever thread first needs the pixels, and must not touch this texture.
    static std::shared_ptr<Texture> Deferred(int width, int height, std::function<std::vector<std::uint8_t>()> make);

    // Makes a deferred texture's pixels now if they are not made yet (a thread that asks while another is
    // making them waits for that one). Nothing for other textures.
    void Realise() const;
    // False for a deferred texture whose pixels are not made yet (or were let go).
    bool realised() const { return pending_ == nullptr || pending_->done.load(std::memory_order_acquire); }
    bool deferred() const { return pending_ != nullptr; }
    // True once the pixels were made, even if let go since (a rasteriser holds them): preparing it ahead
    // again would only repeat the work.
    bool made() const { return pending_ == nullptr || pending_->madeOnce.load(std::memory_order_acquire); }
    // A deferred texture drops its pixels (a rasteriser keeps its own copy) and makes them again when next
    // read; spans from pixels() taken before are then invalid. Nothing for other textures.
    void LetGoOfPixels() const;

    // ---- changing pixels
    // Replaces every pixel; the size may change. Same size check as the constructor.
    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // Write access to the pixels; call MarkChanged() when done or the change is never uploaded.
    std::span<std::uint8_t> MutablePixels() {
        Realise();
        return view_;
    }
    void MarkChanged() { ++version_; }
    // Fills every pixel with one colour (marks the change).
    void Fill(Color color);

    // ---- queries
    int width() const { return width_; }
    int height() const { return height_; }
    Vector2Int size() const { return {width_, height_}; }
    std::span<const std::uint8_t> pixels() const {
        Realise();
        return view_;
    }
    // Bytes of one row.
    int pitch() const { return width_ * 4; }
    // The RGBA of one pixel (x from the left, y from the top); {0,0,0,0} outside.
    std::uint32_t PixelAt(int x, int y) const;
    // Unique for the process's lifetime, so caches never confuse a new texture with a freed one.
    std::uint64_t id() const { return id_; }
    // Whether the texture of that id still exists (a rasteriser frees its copy of one that is gone).
    static bool IsAlive(std::uint64_t id);
    // Grows by one with every change.
    std::uint64_t version() const { return version_; }

private:
    struct Pending {
        std::mutex lock;
        std::function<std::vector<std::uint8_t>()> make;
        std::atomic<bool> done{false};
        std::atomic<bool> madeOnce{false};
    };
    void RealiseNow() const;

    struct FreeBytes {
        void operator()(std::uint8_t* p) const;
    };
    // The pixels live in one of two places, and view_ shows them: pixels given or made, or a transparent
    // texture's from calloc, whose large blocks are fresh pages that take memory only where written (a
    // glyph atlas fills a corner at a time). A deferred texture's are set late, under pending_->lock.
    mutable std::vector<std::uint8_t> pixels_;
    std::unique_ptr<std::uint8_t[], FreeBytes> blank_;
    mutable std::span<std::uint8_t> view_;
    std::unique_ptr<Pending> pending_;
    int width_ = 0;
    int height_ = 0;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

// Packs 8-bit channels the way PixelAt returns them: 0xRRGGBBAA.
constexpr std::uint32_t PackRgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return (std::uint32_t{r} << 24) | (std::uint32_t{g} << 16) | (std::uint32_t{b} << 8) | std::uint32_t{a};
}

}  // namespace varunel
