#pragma once
// Test helper: a throw-away assets root for the test that is running, made current for Paths and restored
// (with the folder removed) afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/Paths.h"

#include "tests/engine/audio/WavBytes.h"

namespace varunel::testing {

class TempAssetsRoot {
public:
    TempAssetsRoot() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                ("varunel_assets_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        Paths::SetAssetsPath(root_);
    }
    ~TempAssetsRoot() {
        Paths::SetAssetsPath({});
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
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
    std::filesystem::path root_;
};

// A mono 16-bit WAV of `frames` silent samples at `rate`.
inline std::vector<std::uint8_t> SilentWav(std::uint32_t frames, std::uint32_t rate = 8000) {
    return MakeWav({.rate = rate}, Bytes(static_cast<std::size_t>(frames) * 2, 0));
}

}  // namespace varunel::testing
