/*
 * Tests that a rendered SVG picture is kept on disk and read back by a later sprite, that a
 * damaged entry is rejected and replaced, and that a folder that cannot be written costs no more
 * than rendering again. The cache is shared, static state: the fixture opens it on a folder of its
 * own and closes it afterwards. Each draw uses a new sprite, so a picture can carry over from one
 * draw to the next only through that folder.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/RasterCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/engine/core/LogCapture.h"

namespace varunel {
namespace {

namespace fs = std::filesystem;

// A 40 x 20 document: left half red, right half blue.
const std::string kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
    R"(<rect x="0" y="0" width="20" height="20" fill="#ff0000"/><rect x="20" y="0" width="20" height="20" fill="#0000ff"/></svg>)";
constexpr Vector2Int kSize{80, 40};

std::span<const std::byte> Bytes(const std::string& s) { return {reinterpret_cast<const std::byte*>(s.data()), s.size()}; }

// What a start of the game does for one picture: a fresh sprite, drawn at kSize.
struct Drawn {
    std::vector<std::uint8_t> pixels;
    int rendered = 0;  // times the document was rendered (not read from the cache)
};
// The sprite's own render count tells whether the picture came from the cache (0) or was rendered
// (1). The pixels are copied out because the sprite and texture held here go away on return.
Drawn DrawOnce() {
    const auto sprite = Sprite::FromBytes(Bytes(kSvg), "halves.svg");
    const auto texture = sprite->TextureForSize(kSize).texture;
    const auto pixels = texture->pixels();
    return {{pixels.begin(), pixels.end()}, sprite->rasterizations()};
}

class PictureCache : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name into its argument, so this has to be a writable array. A
        // new folder for each test keeps one test's entries from becoming hits in another.
        char pattern[] = "/tmp/varunel-raster-cache-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        RasterCache::Open(dir / "cache");
    }
    void TearDown() override {
        RasterCache::Close();
        fs::remove_all(dir);
    }
    // Built from the same document bytes and size that DrawOnce uses, so it names the very file a
    // draw writes or reads.
    fs::path Entry() const { return RasterCache::EntryFile(RasterCache::DocumentKey(Bytes(kSvg)), kSize); }

    fs::path dir;
};

TEST_F(PictureCache, ASecondStartReadsThePictureInsteadOfRenderingIt) {
    const Drawn first = DrawOnce();
    EXPECT_EQ(first.rendered, 1);
    ASSERT_EQ(first.pixels.size(), std::size_t{80 * 40 * 4});
    EXPECT_EQ(first.pixels[0], 0xFF);  // red at the top-left
    EXPECT_TRUE(fs::exists(Entry()));

    // Compared as a difference, so that what earlier draws added to the count does not matter.
    const int hits = RasterCache::counts().hits;
    const Drawn second = DrawOnce();
    EXPECT_EQ(second.rendered, 0);
    EXPECT_EQ(second.pixels, first.pixels);
    EXPECT_EQ(RasterCache::counts().hits, hits + 1);
}

TEST_F(PictureCache, ADamagedOrForeignEntryIsNeverUsedAndIsWrittenAnew) {
    const Drawn reference = DrawOnce();
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
    };
    // Most cases alter the file's length or all of its content. The changed byte, seventh from the
    // end, leaves the length as it was, so a check of length alone would let that entry through.
    const Case cases[] = {
        {"cut off", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"a pixel changed",
         [](const fs::path& f) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(static_cast<std::streamoff>(fs::file_size(f) - 7));
             io.put('\x5A');
         }},
        {"another program's file", [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string(12832, 'x'); }},
        {"one byte too many", [](const fs::path& f) { std::ofstream(f, std::ios::binary | std::ios::app) << 'x'; }},
        {"empty", [](const fs::path& f) { std::ofstream(f, std::ios::binary | std::ios::trunc); }},
    };
    // Every round starts from a whole entry, because the round before had it written anew.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage(Entry());
        const int rejected = RasterCache::counts().rejected;
        const Drawn again = DrawOnce();
        EXPECT_EQ(again.rendered, 1);              // rendered, not read
        EXPECT_EQ(again.pixels, reference.pixels);
        EXPECT_EQ(RasterCache::counts().rejected, rejected + 1);
        EXPECT_EQ(DrawOnce().rendered, 0);         // and the entry written anew is used next time
    }
}

TEST_F(PictureCache, AFolderThatCannotBeWrittenOnlyCostsTheRender) {
    // A plain file stands where a parent folder is needed, so no folder can be created below it,
    // whatever rights the test runs with.
    std::ofstream(dir / "file") << "a file where the cache folder would go";
    RasterCache::Open(dir / "file" / "cache");
    testing::LogCapture log;
    const int failed = RasterCache::counts().failedWrites;
    const Drawn first = DrawOnce();
    const Drawn second = DrawOnce();
    EXPECT_EQ(first.rendered, 1);
    EXPECT_EQ(second.rendered, 1);
    EXPECT_EQ(second.pixels, first.pixels);
    EXPECT_EQ(first.pixels[0], 0xFF);
    EXPECT_EQ(RasterCache::counts().failedWrites, failed + 2);
    EXPECT_EQ(log.Count(LogKind::Log, "cannot write"), 1);  // said once, not per picture
    EXPECT_EQ(log.Count(LogKind::Error), 0);
}

}  // namespace
}  // namespace varunel
