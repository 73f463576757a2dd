/*
 * Checks how the engine picks its text fonts and how the process-wide glyph cache follows that
 * choice. A path set with Fonts::SetOverride is reported as "--font" and comes before the
 * VARUNEL_FONT variable, which comes before fontconfig. These settings and the shared cache
 * outlive a single test, so each test starts with the variable unset and TearDown resets the
 * variable and the override.
 */
#include "engine/text/Fonts.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TextTestSupport.h"
#include "engine/text/FontFinder.h"
#include "engine/text/GlyphCache.h"
#include "tests/support/ScratchDir.h"

namespace varunel {
namespace {

using text_testing::LogLines;

// Leaves the process-wide font choice as it found it.
class FontsTest : public ::testing::Test {
protected:
    void SetUp() override { unsetenv("VARUNEL_FONT"); }
    void TearDown() override {
        unsetenv("VARUNEL_FONT");
        Fonts::SetOverride("");
    }
    const std::string dejavu = FindFallbackFont().value_or(FontFace{}).path;
};

TEST_F(FontsTest, SystemFontsAreTheCjkFontAndItsFallback) {
    const FontLookup lookup = Fonts::FindPrimary();
    ASSERT_TRUE(lookup.face) << lookup.error;
    EXPECT_EQ(lookup.source, "fontconfig");
    EXPECT_NE(lookup.face->path.find("wqy-microhei"), std::string::npos) << lookup.face->path;
    EXPECT_NE(dejavu.find("DejaVuSans"), std::string::npos) << dejavu;
    EXPECT_FALSE(Fonts::FindFallback(FontFace{dejavu, 0}));  // never the primary twice
}

TEST_F(FontsTest, OverrideFlagBeatsEnvironmentBeatsFontconfig) {
    ASSERT_FALSE(dejavu.empty());
    setenv("VARUNEL_FONT", dejavu.c_str(), 1);
    FontLookup lookup = Fonts::FindPrimary();
    EXPECT_EQ(lookup.source, "VARUNEL_FONT");
    EXPECT_EQ(lookup.face.value_or(FontFace{}).path, dejavu);

    const std::string cjk = FindCjkFont().value_or(FontFace{}).path;
    // The variable still names DejaVu here, so two usable candidates compete and the result shows
    // which one wins.
    Fonts::SetOverride(cjk);
    lookup = Fonts::FindPrimary();
    EXPECT_EQ(lookup.source, "--font");
    EXPECT_EQ(lookup.face.value_or(FontFace{}).path, cjk);
}

TEST_F(FontsTest, UnusableOverrideIsLoggedAndSkipped) {
    LogLines log;
    const std::string missing = "/nonexistent/font.ttf";
    const std::string notAFont = std::string(VARUNEL_SOURCE_DIR) + "/CMakeLists.txt";
    Fonts::SetOverride(missing);
    // The two bad paths fail differently: one names no file, the other an existing text file that
    // is not a font. Each is reported once, and the lookup moves on to the next source.
    setenv("VARUNEL_FONT", notAFont.c_str(), 1);
    const FontLookup lookup = Fonts::FindPrimary();
    EXPECT_EQ(lookup.source, "fontconfig");
    EXPECT_TRUE(lookup.face);
    EXPECT_EQ(log.Count(LogKind::Error, missing + " (from --font) cannot be opened"), 1);
    EXPECT_EQ(log.Count(LogKind::Error, notAFont + " (from VARUNEL_FONT) cannot be opened"), 1);
}

TEST_F(FontsTest, SetOverrideRebuildsTheSharedCacheWithTheNewFont) {
    ASSERT_FALSE(dejavu.empty());
    GlyphCache* before = Fonts::SharedCache();
    ASSERT_TRUE(before);
    // The epoch is copied now because before may no longer be valid once SetOverride has caused
    // the cache to be replaced.
    const auto epoch = before->epoch();
    Fonts::SetOverride(dejavu);
    GlyphCache* after = Fonts::SharedCache();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->fonts().primary().path, dejavu);
    EXPECT_NE(after->epoch(), epoch);  // texts built on the old atlas see that they are stale
}

TEST_F(FontsTest, NoCjkFontOnTheSystemGivesTheInstallHint) {
    // An empty font configuration stands in for a system without fonts.
    const testing::ScratchDir scratch("nofonts");
    const std::filesystem::path& dir = scratch.Path();
    std::ofstream(dir / "fonts.conf") << "<?xml version=\"1.0\"?><fontconfig></fontconfig>\n";
    setenv("FONTCONFIG_FILE", (dir / "fonts.conf").c_str(), 1);
    // Fontconfig reads FONTCONFIG_FILE while it initialises, so the variable takes effect only
    // through this call. ResetShared then drops a cache built from the real fonts.
    ASSERT_TRUE(FcInitReinitialize());
    Fonts::ResetShared();
    {
        LogLines log;
        const FontLookup lookup = Fonts::FindPrimary();
        EXPECT_FALSE(lookup.face);
        EXPECT_EQ(lookup.error, "no CJK font found: install fonts-wqy-microhei or pass --font PATH");
        EXPECT_EQ(Fonts::SharedCache(), nullptr);
        EXPECT_EQ(Fonts::SharedCache(), nullptr);
        EXPECT_EQ(log.Count(LogKind::Error, Fonts::kNoCjkFont), 1);  // once, not once per text
    }
    // The same steps in the same order bring the real fonts back; without them, later tests in
    // this process would find no CJK font.
    unsetenv("FONTCONFIG_FILE");
    EXPECT_TRUE(FcInitReinitialize());
    Fonts::ResetShared();
    EXPECT_TRUE(Fonts::SharedCache());
}

}  // namespace
}  // namespace varunel
