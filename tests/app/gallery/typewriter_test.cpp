#include <gtest/gtest.h>

#include <string>

#include "app/gallery/Typewriter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/script/ScreenQueries.h"
#include "engine/ui/Text.h"

namespace varunel {
namespace {

TEST(TypewriterText, HidesTheTailBehindATransparentTagOutsideOtherTags) {
    struct Case {
        const char* full;
        int shown;
        const char* expected;
    };
    const Case cases[] = {
        {"考试开始", 0, "<color=#00000000>考试开始"},
        {"考试开始", 1, "考<color=#00000000>试开始"},
        {"考试开始", 3, "考试开<color=#00000000>始"},
        {"考试开始", 4, "考试开始"},
        {"考试开始", 9, "考试开始"},
        // Tags are not characters: the split lands after the second visible one, wherever tags stand.
        {"<color=#C8102E>红字</color>黑", 1, "<color=#C8102E>红<color=#00000000>字</color>黑"},
        {"<color=#C8102E>红字</color>黑", 2, "<color=#C8102E>红字</color><color=#00000000>黑"},
        {"a<b>c", 2, "a<<color=#00000000>b>c"},  // not a colour tag: ordinary text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.full + std::string(" / ") + std::to_string(c.shown));
        EXPECT_EQ(TypewriterText(c.full, c.shown), c.expected);
    }
}

TEST(Typewriter, RevealsOneCodePointEveryStepOfGameTimeAndReplays) {
    Engine engine;
    GameObject& line = engine.world().CreateObject("Line");
    Text& text = line.AddComponent<Text>();
    text.text = "<color=#C8102E>一个</color>字 ok";
    Typewriter& typewriter = line.AddComponent<Typewriter>();
    typewriter.secondsPerCodePoint = 0.05f;

    const double frame = 1.0 / 60;
    engine.Step(frame);  // Start takes the text and hides it all
    EXPECT_EQ(ShownText(text), "");
    EXPECT_TRUE(typewriter.playing());
    for (int i = 0; i < 2; ++i) engine.Step(frame);  // 0.05 s in: the first character
    EXPECT_EQ(ShownText(text), "一");
    for (int i = 0; i < 6; ++i) engine.Step(frame);  // 0.15 s
    EXPECT_EQ(ShownText(text), "一个字");

    Time::SetTimeScale(0);  // game time stands still, and so does the typing
    for (int i = 0; i < 30; ++i) engine.Step(frame);
    EXPECT_EQ(typewriter.shownCount(), 3);
    Time::SetTimeScale(1);

    for (int i = 0; i < 9; ++i) engine.Step(frame);  // 0.3 s: all six characters (the space counts)
    EXPECT_FALSE(typewriter.playing());
    EXPECT_EQ(text.text, "<color=#C8102E>一个</color>字 ok");  // the string as authored, no tag left

    typewriter.Play();
    EXPECT_EQ(ShownText(text), "");
    for (int i = 0; i < 3; ++i) engine.Step(frame);
    EXPECT_EQ(ShownText(text), "一");
    typewriter.ShowAll();
    EXPECT_EQ(ShownText(text), "一个字 ok");
}

}  // namespace
}  // namespace varunel
