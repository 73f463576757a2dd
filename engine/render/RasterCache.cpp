/*
 * Keeps each rendered picture as a file holding a 32-byte header and then the raw RGBA bytes. A
 * caller gets a key from DocumentKey and passes it with a size to Find and, after rendering, to
 * Store; both get their path from EntryFile, which is empty while the cache is closed and makes
 * them do nothing. Find believes an entry only after its header, its length and its pixel hash all
 * agree. The folder and the log flag are guarded by one mutex, the figures are atomics, and file
 * work happens outside the lock.
 */
#include "engine/render/RasterCache.h"

#include <SDL_image.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/base/Log.h"

namespace varunel {

namespace {

// Find turns away files that start with other bytes. A change in what the pixels mean needs a new
// value here, because the size and hash checks would still pass for old entries.
constexpr char kMagic[8] = {'V', 'R', 'N', 'L', 'R', 'A', 'S', '1'};

// The header before the pixels, as written (native byte order: the cache never leaves the machine).
struct Header {
    char magic[8];
    std::uint32_t width;
    std::uint32_t height;
    std::uint64_t documentKey;
    std::uint64_t pixelsHash;
};
// The header is written and read as raw memory, so it must have no padding: 8 + 4 + 4 + 8 + 8 =
// 32.
static_assert(sizeof(Header) == 32);

struct State {
    std::mutex lock;
    std::filesystem::path folder;
    bool writeFailureLogged = false;
};
// Built on first use, which C++ makes safe when several threads arrive together.
State& Shared() {
    static State state;
    return state;
}

std::atomic<int> hits{0}, misses{0}, rejected{0}, stored{0}, failedWrites{0};
// Tells apart the temporary files of threads in one process; the process id in the name does so
// between processes.
std::atomic<unsigned> nextTemp{0};

std::uint64_t Load64(const unsigned char* p) {
    std::uint64_t v;
    // The copy avoids an unaligned read, as `p` may point anywhere in the data.
    std::memcpy(&v, p, 8);
    return v;
}

// A fast 64-bit hash over four independent lanes (to catch damage, not to resist an attacker).
std::uint64_t Hash64(const unsigned char* p, std::size_t n, std::uint64_t start) {
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    std::uint64_t lane[4] = {start ^ 0x243F6A8885A308D3ull, start ^ 0x13198A2E03707344ull,
                             start ^ 0xA4093822299F31D0ull, start ^ 0x082EFA98EC4E6C89ull};
    std::size_t i = 0;
    // Each round feeds 8 bytes to each lane. For 70 bytes there are two rounds, and the last 6
    // bytes go into `h` one at a time.
    for (; i + 32 <= n; i += 32) {
        for (int k = 0; k < 4; ++k) {
            lane[k] = (lane[k] ^ Load64(p + i + 8 * static_cast<std::size_t>(k))) * kMul;
            lane[k] ^= lane[k] >> 31;
        }
    }
    // The length goes in as well, so inputs that differ only in trailing zero bytes do not start
    // from the same value.
    std::uint64_t h = n * kMul;
    for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
    for (std::uint64_t l : lane) h = (h ^ l) * kMul, h ^= h >> 29;
    return h;
}

// Returns a copy, so a caller can go on using its path while another thread opens a different
// folder.
std::filesystem::path Folder() {
    std::lock_guard guard(Shared().lock);
    return Shared().folder;
}

// Takes the lock itself, so it must not be called with the lock held. Every failure is counted,
// but only the first since Open is logged.
void NoteWriteFailure(const std::filesystem::path& folder, const std::string& why) {
    ++failedWrites;
    std::lock_guard guard(Shared().lock);
    if (Shared().writeFailureLogged) return;
    Shared().writeFailureLogged = true;
    Log::Info("Picture cache: cannot write in " + folder.string() + " (" + why +
              "); pictures are rendered again on every start");
}

}  // namespace

void RasterCache::Open(std::filesystem::path folder) {
    std::lock_guard guard(Shared().lock);
    Shared().folder = std::move(folder);
    Shared().writeFailureLogged = false;
}

bool RasterCache::IsOpen() { return !Folder().empty(); }

std::filesystem::path RasterCache::DefaultFolder() {
    // A relative path is passed over, and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "varunel";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".cache" / "varunel";
    }
    return {};
}

std::uint64_t RasterCache::DocumentKey(std::span<const std::byte> document) {
    SDL_version renderer{};
    if (const SDL_version* linked = IMG_Linked_Version(); linked != nullptr) renderer = *linked;
    // Packs the version into one number: major 1, minor 2, patch 3 gives 0x010203. It seeds the
    // hash, so another renderer version leads to other file names and the old entries are simply
    // not found.
    const std::uint64_t version = (std::uint64_t{renderer.major} << 16) | (std::uint64_t{renderer.minor} << 8) |
                                  renderer.patch;
    return Hash64(reinterpret_cast<const unsigned char*>(document.data()), document.size(), version + 1);
}

std::filesystem::path RasterCache::EntryFile(std::uint64_t documentKey, Vector2Int size) {
    char name[64];
    // Key 0x2a at 64 x 32 gives "000000000000002a-64x32.rgba". The longest possible name, with two
    // 11-character numbers, still fits the buffer.
    std::snprintf(name, sizeof name, "%016llx-%dx%d.rgba", static_cast<unsigned long long>(documentKey), size.x, size.y);
    const std::filesystem::path folder = Folder();
    return folder.empty() ? std::filesystem::path{} : folder / name;
}

std::optional<std::vector<std::uint8_t>> RasterCache::Find(std::uint64_t documentKey, Vector2Int size) {
    const std::filesystem::path file = EntryFile(documentKey, size);
    // A closed cache or an impossible size is not counted as a miss.
    if (file.empty() || size.x <= 0 || size.y <= 0) return std::nullopt;
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) {
        ++misses;
        return std::nullopt;
    }
    const std::size_t bytes = static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4;
    Header header{};
    std::vector<std::uint8_t> pixels;
    // The header is checked before any memory is set aside, and `bytes` comes from the size asked
    // for, so a damaged header cannot cause a huge allocation.
    bool sound = std::fread(&header, sizeof header, 1, in) == 1 && std::memcmp(header.magic, kMagic, 8) == 0 &&
                 header.width == static_cast<std::uint32_t>(size.x) &&
                 header.height == static_cast<std::uint32_t>(size.y) && header.documentKey == documentKey;
    if (sound) {
        pixels.resize(bytes);
        char extra;
        // Reading one byte more must fail, which rejects a file that is too long as well as one
        // cut short. The hash comes last, since it has to go through all the pixels.
        sound = std::fread(pixels.data(), 1, bytes, in) == bytes && std::fread(&extra, 1, 1, in) == 0 &&
                Hash64(pixels.data(), bytes, documentKey) == header.pixelsHash;
    }
    std::fclose(in);
    if (!sound) {
        ++rejected;
        return std::nullopt;
    }
    ++hits;
    return pixels;
}

void RasterCache::Store(std::uint64_t documentKey, Vector2Int size, std::span<const std::uint8_t> pixels) {
    const std::filesystem::path file = EntryFile(documentKey, size);
    if (file.empty() || size.x <= 0 || size.y <= 0) return;
    if (pixels.size() != static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4) return;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        NoteWriteFailure(file.parent_path(), ec.message());
        return;
    }
    Header header{};
    std::memcpy(header.magic, kMagic, 8);
    header.width = static_cast<std::uint32_t>(size.x);
    header.height = static_cast<std::uint32_t>(size.y);
    header.documentKey = documentKey;
    header.pixelsHash = Hash64(pixels.data(), pixels.size(), documentKey);
    // A temporary file renamed over the entry: a reader sees the old entry or the whole new one. No flush
    // to the device: an entry lost to a crash is only rendered again.
    std::filesystem::path temp = file;
    // The temporary file sits in the entry's own folder, because a rename replaces a file in one
    // step only within a file system.
    temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(nextTemp++);
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (out == nullptr) {
        NoteWriteFailure(file.parent_path(), std::strerror(errno));
        return;
    }
    const bool written = std::fwrite(&header, sizeof header, 1, out) == 1 &&
                         std::fwrite(pixels.data(), 1, pixels.size(), out) == pixels.size();
    // Closing writes out what is still buffered, so a full disk may show only here. It is a
    // separate step so that the file is closed even after a failed write.
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        std::filesystem::remove(temp, ec);
        NoteWriteFailure(file.parent_path(), "writing failed");
        return;
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        NoteWriteFailure(file.parent_path(), ec.message());
        return;
    }
    ++stored;
}

RasterCache::Counts RasterCache::counts() {
    // Each figure is read on its own, so the set may mix moments while other threads are at work.
    return {hits.load(), misses.load(), rejected.load(), stored.load(), failedWrites.load()};
}

}  // namespace varunel
