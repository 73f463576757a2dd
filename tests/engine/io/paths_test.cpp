/*
 * Checks where user data and assets are looked for, using real folders in scratch space. The
 * fixture tests drive the process-wide Paths state and environment variables, so both are put back
 * after each test. The search test instead passes every candidate place to FindAssetsPath in one
 * AssetsSearch value and needs no environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/io/Paths.h"
#include "tests/support/ScratchDir.h"

namespace varunel {
namespace {

namespace fs = std::filesystem;

// Restores the environment and the paths a test changed.
class PathsTest : public ::testing::Test {
protected:
    // A flag is kept beside each value because a variable that is unset differs from one set to an
    // empty string; TearDown needs to know which to restore.
    void SetUp() override {
        if (const char* x = std::getenv("XDG_DATA_HOME")) oldXdg_ = x, hadXdg_ = true;
        if (const char* h = std::getenv("HOME")) oldHome_ = h, hadHome_ = true;
    }
    void TearDown() override {
        if (hadXdg_) ::setenv("XDG_DATA_HOME", oldXdg_.c_str(), 1);
        else ::unsetenv("XDG_DATA_HOME");
        if (hadHome_) ::setenv("HOME", oldHome_.c_str(), 1);
        else ::unsetenv("HOME");
        // An empty path drops the override, so the next test resolves its folders anew.
        Paths::SetPersistentDataPath({});
        Paths::SetAssetsPath({});
    }
    // Declared before root_, which is built from it: members are initialised in declaration order.
    testing::ScratchDir scratch_{"paths"};
    const fs::path root_ = scratch_ / "root";  // not made yet: the code under test makes what it needs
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
    // Clearing the path after each change of environment makes the next call look again. A
    // relative XDG value is passed over, and HOME is used with .local/share added.
    Paths::SetPersistentDataPath({});
    EXPECT_EQ(Paths::PersistentDataPath(), root_ / "home" / ".local" / "share" / "varunel");

    ::unsetenv("XDG_DATA_HOME");
    Paths::SetPersistentDataPath({});
    EXPECT_EQ(Paths::PersistentDataPath(), root_ / "home" / ".local" / "share" / "varunel");

    // An explicit folder is taken as it stands, with no "varunel" added below it.
    Paths::SetPersistentDataPath(root_ / "flag");
    EXPECT_EQ(Paths::PersistentDataPath(), root_ / "flag");
    EXPECT_TRUE(fs::is_directory(root_ / "flag"));
}

TEST_F(PathsTest, AssetsDefaultToTheSourceTreeUnlessSet) {
    // Compares the folders themselves, so a different spelling of the same path still passes.
    EXPECT_TRUE(fs::equivalent(Paths::AssetsPath(), VARUNEL_ASSETS_DIR));
    Paths::SetAssetsPath(root_);
    // root_ was not created, so this also shows that a set assets path is returned without a check
    // that it exists.
    EXPECT_EQ(Paths::AssetsPath(), root_);
}

// Each place the assets may be, as a folder under a scratch root; "bare" folders lack scenes/ and so never count.
TEST(AssetsSearch, TakesTheFlagThenBesideTheExecutableThenThePrefixThenTheSourceTree) {
    struct Case {
        const char* name;
        bool flag;
        std::vector<std::string> present;  // of "beside", "install", "source"; with "/bare": an empty folder
        const char* expected;              // "" when nothing is found
    } cases[] = {
        {"the flag wins over everything", true, {"beside", "install", "source"}, "flag"},
        {"the flag is taken unchecked", true, {}, "flag"},
        {"installed beside the executable", false, {"beside", "install", "source"}, "beside"},
        {"the prefix when the executable moved", false, {"install", "source"}, "install"},
        {"the source tree for developers", false, {"source"}, "source"},
        {"a left-over empty folder does not count", false, {"beside/bare", "install/bare", "source"}, "source"},
        {"nothing found", false, {}, ""},
    };
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // string literal.
    char pattern[] = "/tmp/varunel_assets_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path scratch = fs::canonical(pattern);
    int n = 0;
    for (const Case& c : cases) {
        // A root of its own for each case keeps folders made for one from being found by the next.
        const fs::path root = scratch / std::to_string(n++);
        const std::map<std::string, fs::path> places = {
            {"beside", root / "prefix" / "share" / "varunel"}, {"install", root / "usr" / "share" / "varunel"},
            {"source", root / "src" / "assets"}, {"flag", root / "flag"}};
        fs::create_directories(root / "prefix" / "bin");
        for (const std::string& p : c.present) {
            const bool bare = p.ends_with("/bare");
            // Cutting the 5 characters of "/bare" leaves the key: "beside/bare" becomes "beside".
            const fs::path dir = places.at(bare ? p.substr(0, p.size() - 5) : p);
            fs::create_directories(bare ? dir : dir / "scenes");
        }
        AssetsSearch search;
        if (c.flag) search.explicitDir = places.at("flag");
        search.executableDir = root / "prefix" / "bin";
        // Relative to the executable's folder: prefix/bin/../share/varunel. Path equality compares
        // spelling, so the result must come back as prefix/share/varunel with the ".." resolved.
        search.fromExecutable = fs::path("..") / "share" / "varunel";
        search.installDir = places.at("install");
        search.sourceDir = places.at("source");

        const fs::path found = FindAssetsPath(search);
        if (*c.expected == '\0') {
            EXPECT_TRUE(found.empty()) << c.name << ": " << found;
        } else {
            EXPECT_EQ(found, places.at(c.expected)) << c.name;
        }
    }
    fs::remove_all(scratch);
}

}  // namespace
}  // namespace varunel
