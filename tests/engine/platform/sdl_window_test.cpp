/*
 * Runs the engine on a real window to check that an unchanged scene is drawn once and then
 * skipped, and that a saved screenshot holds the expected colours at two points. The engine owns
 * the window; the test watches it through a reference and through the window's rasterizer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/SdlWindowBackend.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/ScratchDir.h"

namespace varunel {
namespace {

// Needs a display (a desktop, or Xvfb in a terminal session); skipped where there is none.
TEST(SdlWindowBackend, DrawsIntoTheWindowSkipsIdleFramesAndCapturesWhatItShows) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        GTEST_SKIP() << "no display";
    }
    auto made = SdlWindowBackend::Create();
    ASSERT_TRUE(made) << "a display is set but no window could be opened";
    // Taken before the pointer moves into the engine; it stays valid because the move hands over
    // ownership and leaves the window where it is.
    SdlWindowBackend& window = *made;
    Engine engine(std::move(made));
    Canvas& canvas = engine.GetSystem<Canvas>();
    canvas.clearColor = Color{0, 0, 1, 1};
    GameObject& box = engine.world().CreateObject("Box");
    RectTransform& rt = box.rectTransform();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.sizeDelta = {540, 960};  // the lower-left quarter of the canvas
    box.AddComponent<Image>().color = Color{1, 0, 0, 1};

    for (int i = 0; i < 3; ++i) engine.RunFrame();
    const Rasterizer& r = *window.rasterizer();
    EXPECT_EQ(r.framesDrawn(), 1);
    EXPECT_EQ(r.framesSkipped(), 2);

    const testing::ScratchDir scratch("window");
    const std::filesystem::path file = scratch / "capture.png";
    ASSERT_TRUE(window.CaptureScreenshot(file.string()));
    auto shot = LoadImageFile(file);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->size(), window.screenSize());
    const Vector2Int size = shot->size();
    // Image rows run downward, so three quarters of the height lies in the lower half. Pixels read
    // as RGBA: 0xFF0000FF is opaque red.
    EXPECT_EQ(shot->PixelAt(size.x / 4, size.y * 3 / 4), 0xFF0000FFu);  // the red box, lower left
    EXPECT_EQ(shot->PixelAt(size.x * 3 / 4, size.y / 4), 0x0000FFFFu);  // the clear colour, upper right
}

}  // namespace
}  // namespace varunel
