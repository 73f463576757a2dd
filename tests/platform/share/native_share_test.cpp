/*
 * Checks that a share opens one sheet at a time and that its processing flag clears by game time
 * or when the engine running it ends. The fixture puts a recording sheet into the single
 * NativeShareAndroid instance and steps an engine to let time pass. The last test uses the
 * clipboard sheet directly, without that instance.
 */
#include "platform/share/NativeShareAndroid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "platform/share/ClipboardShareSheet.h"
#include "tests/platform/FakePlatformHost.h"

namespace varunel {
namespace {

class RecordingSheet final : public ShareSheet {
public:
    explicit RecordingSheet(std::vector<std::string>& shares) : shares_(shares) {}
    void Share(const std::string& text, const std::string& title) override { shares_.push_back(title + "|" + text); }

private:
    // A reference to the fixture's list, so the entries remain readable although the share object
    // owns the sheet.
    std::vector<std::string>& shares_;
};

class Sharing : public ::testing::Test {
protected:
    void SetUp() override {
        Time::SetTimeScale(1);
        share.SetShareSheet(std::make_unique<RecordingSheet>(shares));
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        // The instance outlives the fixture, and the recording sheet refers to a list that dies
        // with it, so the sheet must be replaced here.
        share.SetShareSheet(MakeShareSheet());
    }
    void Seconds(double s) {
        // Adding 0.5 rounds to the nearest frame: 0.3 seconds gives 18 steps even if the product
        // falls just under 18.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.Step(1.0 / 60);
    }

    Engine engine;
    NativeShareAndroid& share = NativeShareAndroid::instance();
    std::vector<std::string> shares;
};

TEST_F(Sharing, TwoTapsWithinHalfASecondOpenOneSheetAndALaterTapAnother) {
    share.ShareNative("考了 688 分", "分享你的傲人属性!");
    EXPECT_TRUE(share.isProcessing);
    Seconds(0.3);
    share.ShareNative("second", "分享你的傲人属性!");
    EXPECT_EQ(shares, std::vector<std::string>{"分享你的傲人属性!|考了 688 分"});
    // Together with the first wait this makes 0.6 seconds, past the half second.
    Seconds(0.3);
    EXPECT_FALSE(share.isProcessing);
    share.ShareNative("third", "t");
    EXPECT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares.back(), "t|third");
    // Lets the last wait run out, so the shared instance is not left processing.
    Seconds(0.6);
}

TEST_F(Sharing, FrozenGameTimeKeepsTheFlagAndAnEndedRunClearsIt) {
    {
        Engine run;  // the newest engine is the current one: the share runs on it
        Time::SetTimeScale(0);
        share.ShareNative("a", "t");
        // 120 steps are two seconds of frames, but at time scale 0 no game time passes and the
        // flag stays.
        for (int i = 0; i < 120; ++i) run.Step(1.0 / 60);
        EXPECT_TRUE(share.isProcessing);
        share.ShareNative("b", "t");
        EXPECT_EQ(shares.size(), 1u);
    }
    EXPECT_FALSE(share.isProcessing);  // the run ended mid-wait; sharing works again
    Time::SetTimeScale(1);
    share.ShareNative("c", "t");
    EXPECT_EQ(shares.size(), 2u);
    Seconds(0.6);
}

TEST_F(Sharing, TheDesktopSheetPutsTheTextOnTheClipboardAndSaysSo) {
    testing::FakePlatformHost host;
    ClipboardShareSheet sheet;
    sheet.Share("我考上了！", "分享你的傲人属性!");
    EXPECT_EQ(Platform::clipboardText(), "我考上了！");
    EXPECT_EQ(host.tips, std::vector<std::string>{ClipboardShareSheet::kCopiedTip});
}

}  // namespace
}  // namespace varunel
