#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/io/Paths.h"

namespace varunel {
namespace {

namespace fs = std::filesystem;

// Restores the environment and the paths a test changed.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* x = std::getenv("XDG_DATA_HOME")) oldXdg_ = x, hadXdg_ = true;
        if (const char* h = std::getenv("HOME")) oldHome_ = h, hadHome_ = true;
        root_ = fs::temp_directory_path() / ("varunel_paths_" + std::to_string(::getpid()));
        fs::remove_all(root_);
    }
    void TearDown() override {
        if (hadXdg_) ::setenv("XDG_DATA_HOME", oldXdg_.c_str(), 1);
        else ::unsetenv("XDG_DATA_HOME");
        if (hadHome_) ::setenv("HOME", oldHome_.c_str(), 1);
        else ::unsetenv("HOME");
        Paths::SetPersistentDataPath({});
        Paths::SetAssetsPath({});
        fs::remove_all(root_);
    }
    fs::path root_;
    std::string oldXdg_, oldHome_;
    bool hadXdg_ = false, hadHome_ = false;
};

TEST_F(PathsTest, DataDirectoryFollowsXdgThenHomeThenTheFlag) {
    ::setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
    Paths::SetPersistentDataPath({});
    EXPECT_EQ(Paths::PersistentDataPath(), root_ / "xdg" / "varunel");
    EXPECT_TRUE(fs::is_directory(root_ / "xdg" / "varunel"));  // created on first use

    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    ::setenv("HOME", (root_ / "home").c_str(), 1);
    Paths::SetPersistentDataPath({});
    EXPECT_EQ(Paths::PersistentDataPath(), root_ / "home" / ".local" / "share" / "varunel");

    ::unsetenv("XDG_DATA_HOME");
    Paths::SetPersistentDataPath({});
    EXPECT_EQ(Paths::PersistentDataPath(), root_ / "home" / ".local" / "share" / "varunel");

    Paths::SetPersistentDataPath(root_ / "flag");
    EXPECT_EQ(Paths::PersistentDataPath(), root_ / "flag");
    EXPECT_TRUE(fs::is_directory(root_ / "flag"));
}

TEST_F(PathsTest, AssetsDefaultToTheSourceTreeUnlessSet) {
    EXPECT_TRUE(fs::equivalent(Paths::AssetsPath(), VARUNEL_ASSETS_DIR));
    Paths::SetAssetsPath(root_);
    EXPECT_EQ(Paths::AssetsPath(), root_);
}

}  // namespace
}  // namespace varunel
