#pragma once
// Test helper: a throw-away assets root for the test that is running, made current for Paths and restored
// (with the folder removed) afterwards.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/Paths.h"

#include "tests/engine/audio/WavBytes.h"
#include "tests/support/ScratchDir.h"

namespace varunel::testing {

class TempAssetsRoot {
public:
    TempAssetsRoot() { Paths::SetAssetsPath(root_); }
    ~TempAssetsRoot() { Paths::SetAssetsPath({}); }
    TempAssetsRoot(const TempAssetsRoot&) = delete;
    TempAssetsRoot& operator=(const TempAssetsRoot&) = delete;

    const std::filesystem::path& root() const { return root_; }

    void Write(const std::string& relative, const std::string& bytes) const {
        const auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    void Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
        Write(relative, std::string(bytes.begin(), bytes.end()));
    }

private:
    ScratchDir scratch_{"assets"};
    const std::filesystem::path root_ = scratch_.Path();
};

// A mono 16-bit WAV of `frames` silent samples at `rate`.
inline std::vector<std::uint8_t> SilentWav(std::uint32_t frames, std::uint32_t rate = 8000) {
    return MakeWav({.rate = rate}, Bytes(static_cast<std::size_t>(frames) * 2, 0));
}

}  // namespace varunel::testing
