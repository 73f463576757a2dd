/*
 * Holds pixels in memory and, for a deferred texture, makes them when they are first needed.
 * Access goes through an atomic flag, and the pending lock is taken only when the pixels are
 * missing; LetGoOfPixels clears the flag, so the next read runs the maker again. Whatever replaces
 * the storage must also point view_ at it. A process-wide set of live ids, updated by constructor
 * and destructor under its own mutex, answers IsAlive.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <mutex>
#include <unordered_set>
#include <string>

#include "engine/base/Log.h"

namespace varunel {

namespace {

std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough because only uniqueness matters. Counting starts at 1, so 0 is not
    // given out.
    return next.fetch_add(1, std::memory_order_relaxed);
}

// The ids of the textures that exist; textures may be made and dropped on loader threads.
struct LiveIds {
    std::mutex lock;
    std::unordered_set<std::uint64_t> ids;
};
LiveIds& Live() {
    static LiveIds live;
    return live;
}

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

Texture::Texture(int width, int height) : id_(NextTextureId()) {
    {
        std::lock_guard guard(Live().lock);
        Live().ids.insert(id_);
    }
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    const std::size_t bytes = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
    if (bytes > 0) {
        blank_.reset(static_cast<std::uint8_t*>(std::calloc(bytes, 1)));
        if (!blank_) throw std::bad_alloc();
        view_ = {blank_.get(), bytes};
    }
}

Texture::~Texture() {
    std::lock_guard guard(Live().lock);
    Live().ids.erase(id_);
}

void Texture::FreeBytes::operator()(std::uint8_t* p) const { std::free(p); }

std::shared_ptr<Texture> Texture::Deferred(int width, int height, std::function<std::vector<std::uint8_t>()> make) {
    // Built as 0 × 0 so that no blank block is allocated; the real size is set afterwards.
    auto texture = std::make_shared<Texture>(0, 0);
    texture->width_ = std::max(width, 0);
    texture->height_ = std::max(height, 0);
    texture->pending_ = std::make_unique<Pending>();
    texture->pending_->make = std::move(make);
    return texture;
}

void Texture::Realise() const {
    if (!realised()) RealiseNow();
}

void Texture::RealiseNow() const {
    std::lock_guard guard(pending_->lock);
    // A thread that waited for the lock finds the work done here. If make throws, done stays false
    // and the next read tries again.
    if (pending_->done.load(std::memory_order_relaxed)) return;
    std::vector<std::uint8_t> made;
    if (pending_->make) made = pending_->make();
    const std::size_t expected = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
    if (made.size() != expected) made.assign(expected, 0);
    pixels_ = std::move(made);
    view_ = pixels_;
    pending_->madeOnce.store(true, std::memory_order_release);
    // Stored last, with release order, so a thread that sees done as true also sees the finished
    // pixels_ and view_.
    pending_->done.store(true, std::memory_order_release);
}

void Texture::LetGoOfPixels() const {
    if (pending_ == nullptr) return;
    std::lock_guard guard(pending_->lock);
    if (!pending_->done.load(std::memory_order_relaxed)) return;
    pending_->done.store(false, std::memory_order_release);
    // Swapping with an empty vector frees the memory; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(pixels_);
    view_ = {};
}

bool Texture::IsAlive(std::uint64_t id) {
    std::lock_guard guard(Live().lock);
    return Live().ids.contains(id);
}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba) : Texture(width, height) {
    SetPixels(width, height, std::move(rgba));
    // SetPixels has already raised the version to 2; a new texture starts at 1.
    version_ = 1;
}

void Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    // Settles a deferred texture first, or the next read would run its maker and overwrite the
    // pixels set here.
    Realise();
    width = std::max(width, 0);
    height = std::max(height, 0);
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (rgba.size() != expected) {
        Log::Error("Texture pixels for " + std::to_string(width) + " x " + std::to_string(height) + " need " +
                   std::to_string(expected) + " bytes, got " + std::to_string(rgba.size()));
        rgba.assign(expected, 0);
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    blank_.reset();
    view_ = pixels_;
    ++version_;
}

void Texture::Fill(Color color) {
    Realise();
    const std::uint8_t c[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (std::size_t i = 0; i + 4 <= view_.size(); i += 4) std::copy(c, c + 4, view_.begin() + static_cast<std::ptrdiff_t>(i));
    ++version_;
}

std::uint32_t Texture::PixelAt(int x, int y) const {
    // Tested before realising, so a read outside the picture does not cause it to be rendered.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    if (!realised()) RealiseNow();
    // Widened before multiplying to avoid int overflow. For a width of 10, pixel (3, 2) starts at
    // byte (2 * 10 + 3) * 4 = 92.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return PackRgba(view_[i], view_[i + 1], view_[i + 2], view_[i + 3]);
}

}  // namespace varunel
