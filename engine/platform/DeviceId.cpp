/*
 * Keeps a random installation id in a file and a copy in memory. Get fills the cache through
 * ReadOrCreate, which accepts the stored id only when it is well formed and otherwise generates
 * and writes a new one. Forget empties the cache, and the next Get goes through the file again.
 */
#include "engine/platform/DeviceId.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Paths.h"

namespace varunel {

namespace {

std::mutex& CacheMutex() {
    static std::mutex m;
    return m;
}

std::optional<std::string>& Cached() {
    static std::optional<std::string> id;
    return id;
}

bool IsWellFormed(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string MakeId() {
    // std::random_device reads the kernel's random source here; four 32-bit draws make 128 bits.
    std::random_device source;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t word = source();
        // Takes the highest four bits first and keeps leading zeros, so each word gives 8 digits
        // and the four words give the 32 that IsWellFormed asks for.
        for (int shift = 28; shift >= 0; shift -= 4) id += kHex[(word >> shift) & 0xf];
    }
    return id;
}

}  // namespace

std::string DeviceId::ReadOrCreate(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / kFileName;
    std::string error;
    if (auto kept = ReadWholeFile(file, &error)) {
        std::string id = *kept;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
        if (IsWellFormed(id)) return id;
        Log::Warning("Device id in " + file.string() + " is damaged; a new one is made");
    } else if (!error.empty()) {
        Log::Warning("Device id file " + file.string() + " cannot be read (" + error + "); a new one is made");
    }
    std::string id = MakeId();
    std::error_code ec;
    // With ec a failure here does not throw; the write below reports its own failure.
    std::filesystem::create_directories(dataDir, ec);
    if (!WriteFileAtomically(file, id + "\n", &error)) {
        Log::Error("Device id cannot be kept in " + file.string() + ": " + error + "; it holds for this run only");
    }
    return id;
}

// The lock is held through the file access so that two threads asking first cannot create two
// different ids. The returned reference points into the cache, so it must not be used after
// Forget.
const std::string& DeviceId::Get() {
    std::lock_guard lock(CacheMutex());
    if (!Cached()) Cached() = ReadOrCreate(Paths::PersistentDataPath());
    return *Cached();
}

void DeviceId::Forget() {
    std::lock_guard lock(CacheMutex());
    Cached().reset();
}

}  // namespace varunel
