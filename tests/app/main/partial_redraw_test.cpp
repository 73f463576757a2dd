/*
 * Plays scripts on an offscreen engine and compares every frame with a complete redraw, to show
 * that redrawing only the changed parts gives the same picture. One helper steps the engine,
 * compares and counts the partly drawn frames; the two tests run it on the widget gallery and on a
 * dialogue of the main scene. Each test also demands a minimum of partly drawn frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "MainSceneSupport.h"
#include "engine/platform/OffscreenBackend.h"
#include "engine/render/Rasterizer.h"
#include "tests/app/gallery/GalleryTestSupport.h"
#include "tests/engine/render/FullRedrawCheck.h"

namespace varunel::main_testing {
namespace {

// The backends and the comparison share this size, since the pictures are compared as wholes.
constexpr Vector2Int kScreen{540, 960};

// Plays `script` on an offscreen engine, checking after every frame that the picture equals a whole
// redraw; returns how many frames were drawn only in part.
int PlayComparingWithWholeRedraws(Engine& engine, OffscreenBackend& backend, const std::string& script,
                                  ScriptOptions options) {
    testing::FullRedrawCheck check(kScreen);
    Canvas& canvas = engine.GetSystem<Canvas>();
    long frame = 0;
    std::string firstDifference;
    // Takes over the runner's frame stepping, so no frame goes unchecked. The options came in by
    // value, so this lambda, which refers to locals, never reaches the caller's copy.
    options.runFrame = [&] {
        engine.Step(1.0 / 60);
        ++frame;
        // After the first difference the script still plays to its end, but comparing stops, so
        // the report names the frame where it began.
        if (!firstDifference.empty()) return;
        const std::string difference = check.Compare(backend, canvas);
        if (!difference.empty()) firstDifference = "frame " + std::to_string(frame) + ": " + difference;
    };
    const ScriptResult r = ScriptRunner::Run(engine, script, options);
    EXPECT_TRUE(r) << r.error;
    EXPECT_EQ(firstDifference, "");
    return backend.rasterizer()->framesDrawnInPart();
}

TEST(PartialRedraw, GalleryFramesEqualWholeRedrawsWhileTypingFadingAndScrolling) {
    auto made = std::make_unique<OffscreenBackend>(kScreen);
    // Taken before the move: the engine then owns the same object, so the reference holds while
    // the engine lives.
    OffscreenBackend& backend = *made;
    Engine engine(std::move(made));
    gallery_testing::LoadGallery(engine);
    const int inPart = PlayComparingWithWholeRedraws(engine, backend, R"(frames 1
wait 1.5
click Gallery/Panel/ClickButton
click Gallery/Panel/Subjects/English
click Gallery/Panel/Mute
drag Gallery/Panel/Volume/HandleArea/Handle 300 0
click Gallery/Panel/NameField
type 林小雨
wait 0.5
click Gallery/Panel/FadeButton
wait 0.6
drag Gallery/Panel/ListFrame/List 0 600
wait 0.5
click Gallery/Panel/ReplayButton
wait 1
)",
                                                     {});
    // Without this bound, a renderer that redrew everything each frame would pass the comparison
    // trivially.
    EXPECT_GT(inPart, 30);  // the typewriter and the widgets changed small parts
}

TEST_F(MainScene, DialogueFramesEqualWholeRedrawsWhileALinePrints) {
    auto made = std::make_unique<OffscreenBackend>(kScreen);
    OffscreenBackend& backend = *made;
    // The engine is built by hand rather than with Launch(), so that the scene draws into the
    // offscreen backend.
    engine = std::make_unique<Engine>(std::move(made));
    AudioSystem::Of(*engine);
    engine->GetSystem<Canvas>();
    ASSERT_TRUE(SceneManager::LoadSceneNow(engine->world(), "main").ok());
    const int inPart = PlayComparingWithWholeRedraws(*engine, backend, R"(frames 1
wait 3
click Canvas/TitlePanel/NewGame
wait 0.4
click Canvas/SelectState/Choice1
wait 4
expect shown Canvas/TextDialogue/Box
)",
                                                     options);
    EXPECT_GT(inPart, 30);  // the printing line
}

}  // namespace
}  // namespace varunel::main_testing
