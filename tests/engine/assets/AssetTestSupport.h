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
    std::vector<std::uint8_t> b;
    auto u16 = [&b](std::uint32_t v) {
        b.push_back(static_cast<std::uint8_t>(v & 0xFF));
        b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    auto id = [&b](const char* s) { b.insert(b.end(), s, s + 4); };
    id("RIFF");
    u32(36 + frames * 2);
    id("WAVE");
    id("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    id("data");
    u32(frames * 2);
    b.resize(b.size() + frames * 2, 0);
    return b;
}

}  // namespace varunel::testing
