#pragma once
// Rendered pictures kept on disk between runs, so a second start does not render its art again: one file
// per document and pixel size, named by a hash of the document's bytes (and of the renderer's version) and
// the size. Every entry carries its size, the document hash and a hash of its pixels; an entry that does
// not match in any of them (cut off, damaged, left by another version, not ours) is never used, and the
// next render writes it anew. A folder that cannot be made or written only costs speed (one log line).
//
// Off until Open; the app opens it on DefaultFolder(). Safe on any thread.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace varunel {

class RasterCache {
public:
    // Keeps entries in `folder` (made when first written); an empty path turns the cache off.
    static void Open(std::filesystem::path folder);
    static void Close() { Open({}); }
    static bool IsOpen();
    // $XDG_CACHE_HOME/varunel, else ~/.cache/varunel; empty when neither is known.
    static std::filesystem::path DefaultFolder();

    // The key of a document: a hash of its bytes and of the renderer's version.
    static std::uint64_t DocumentKey(std::span<const std::byte> document);
    // The pixels (size.x × size.y × 4 bytes of RGBA) stored for that document and size, when a sound
    // entry exists.
    static std::optional<std::vector<std::uint8_t>> Find(std::uint64_t documentKey, Vector2Int size);
    // Stores pixels of that size (a wrong byte count is ignored); replaces any entry there was.
    static void Store(std::uint64_t documentKey, Vector2Int size, std::span<const std::uint8_t> pixels);

    // The file an entry lives in (tests damage it).
    static std::filesystem::path EntryFile(std::uint64_t documentKey, Vector2Int size);

    // ---- figures since the process started
    struct Counts {
        int hits = 0;
        int misses = 0;    // no entry
        int rejected = 0;  // an entry was there but not sound
        int stored = 0;
        int failedWrites = 0;
    };
    static Counts counts();
};

}  // namespace varunel
