/*
 * Checks how LocalSdkSettings turns a JSON file into ad and anti-addiction settings, and how
 * errors in that file are logged. Each test writes the text, reads it back as settings and
 * compares members with their defaults. The fail-all switch can come from the file or from a
 * static request, and both ways are tried.
 */
#include "platform/settings/LocalSdkSettings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/engine/core/LogCapture.h"
#include "tests/support/ScratchDir.h"

namespace varunel {
namespace {

class SdkSettings : public ::testing::Test {
protected:
    // The request is static and would carry over into later tests.
    void TearDown() override { LocalSdkSettings::SetFailAll(false); }
    LocalSdkSettings Read(const std::string& text) {
        // The stream is a temporary, closed by the end of this line, so ReadFile sees the complete
        // text.
        std::ofstream(file) << text;
        return LocalSdkSettings::ReadFile(file);
    }

    testing::LogCapture log;
    testing::ScratchDir scratch{"sdk"};
    const std::filesystem::path file = scratch / "local_sdk.json";
};

TEST_F(SdkSettings, AMissingFileMeansEverythingWorks) {
    const LocalSdkSettings s = LocalSdkSettings::ReadFile(file);
    EXPECT_FALSE(s.failAll);
    EXPECT_TRUE(s.ad.videoFill && s.ad.videoPlay && s.ad.bannerFill && s.ad.interstitialFill);
    EXPECT_EQ(s.ad.videoSeconds, 5);
    EXPECT_EQ(s.anti.code, 500);
    EXPECT_TRUE(s.anti.error.empty());
    // A missing file is a normal case and must not be logged.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SdkSettings, MembersAreReadAndBadOnesNamedWhileTheRestHold) {
    const LocalSdkSettings s = Read(R"({"ad": {"videoPlay": false, "videoSeconds": 2.5, "bannerFill": "no"},
                                        "anti": {"code": 9002, "error": 3}})");
    EXPECT_FALSE(s.ad.videoPlay);
    EXPECT_EQ(s.ad.videoSeconds, 2.5);
    // The text "no" is not a boolean, so the default true stays.
    EXPECT_TRUE(s.ad.bannerFill);
    EXPECT_EQ(s.anti.code, 9002);
    EXPECT_TRUE(s.anti.error.empty());
    EXPECT_TRUE(log.Has(LogKind::Error, {"local_sdk.json", "\"bannerFill\"", "a string"}));
    EXPECT_TRUE(log.Has(LogKind::Error, {"local_sdk.json", "\"error\"", "a number"}));

    for (const char* broken : {"[]", "{\"ad\": ", "{\"ad\": 1}"}) {
        const LocalSdkSettings d = Read(broken);
        EXPECT_TRUE(d.ad.videoFill) << broken;
    }
    // Two members of the wrong type and three broken texts, one error for each: 2 + 3 = 5.
    EXPECT_EQ(log.Count(LogKind::Error, "local_sdk.json"), 5);
}

TEST_F(SdkSettings, FailingEverythingLeavesNoFillAndAKitError) {
    // The file goes first, while the static request is still off, so that pass depends on
    // "failAll" in the file alone.
    for (const bool fromFile : {true, false}) {
        LocalSdkSettings s;
        if (fromFile) {
            s = Read(R"({"failAll": true, "anti": {"error": "维护中"}})");
        } else {
            LocalSdkSettings::SetFailAll(true);
            ASSERT_TRUE(LocalSdkSettings::FailAllRequested());
            // Applied to default settings, which have no error text, so the text checked below has
            // to come from this call.
            s.MakeEverythingFail();
        }
        EXPECT_FALSE(s.ad.videoFill || s.ad.videoPlay || s.ad.bannerFill || s.ad.interstitialFill);
        EXPECT_FALSE(s.anti.error.empty());
        if (fromFile) {
            EXPECT_EQ(s.anti.error, "维护中");  // a configured error text is kept
        }
    }
}

}  // namespace
}  // namespace varunel
