/*
 * Drives a LocalAnalyticsBridge in a scratch folder and checks what it leaves on disk and what it
 * answers. Calls go in through the bridge's methods and are read back by parsing its events file,
 * one JSON object per line. Online parameters travel the other way: a test writes their file
 * first, then constructs the bridge, enables the online configuration and asks for values.
 */
#include "platform/analytics/local/LocalAnalyticsBridge.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/support/ScratchDir.h"

namespace varunel {
namespace {

class LocalBridge : public ::testing::Test {
protected:
    // A line that does not parse is reported with its text and left out, so the result can be
    // shorter than the file.
    std::vector<Json> Lines(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::vector<Json> lines;
        for (std::string line; std::getline(in, line);) {
            const std::optional<Json> parsed = ParseJson(line);
            EXPECT_TRUE(parsed.has_value()) << line;
            if (parsed) lines.push_back(*parsed);
        }
        return lines;
    }
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // a bridge looks for it.
    void WriteParams(const std::string& text) { std::ofstream(dir / LocalAnalyticsBridge::kOnlineParamsFile) << text; }

    testing::LogCapture log;
    testing::ScratchDir scratch{"analytics"};
    // Initialised from scratch, so it has to stay declared after it.
    const std::filesystem::path dir = scratch.Path();
};

TEST_F(LocalBridge, EachCallIsOneJsonLineReadableAtOnce) {
    LocalAnalyticsBridge bridge(dir);
    bridge.init("0123456789abcdef0123456789abcdef", "Tap");
    bridge.onStart();
    bridge.onEvent("广告/视频", "@last");
    bridge.onSubEnd("物理");
    bridge.onUse("签", 3, "@last");
    // The line breaks in the message must be escaped in the file. Raw ones would spread this call
    // over several lines and upset the count of 8 below.
    bridge.onError("Exception", "boom\nat Panel\nBinary Image:\n");
    bridge.onEnd();
    bridge.onExit();
    const std::vector<Json> lines = Lines(bridge.eventsFile());  // read while the bridge still holds the file
    ASSERT_EQ(lines.size(), 8u);
    std::vector<std::string> calls;
    for (const Json& line : lines) {
        calls.push_back(line["call"]);
        EXPECT_TRUE(line.contains("time"));
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"init", "onStart", "onEvent", "onSubEnd", "onUse", "onError", "onEnd", "onExit"}));
    EXPECT_EQ(lines[0]["appChannel"], "Tap");
    EXPECT_EQ(lines[0].dump().find("0123456789abcdef"), std::string::npos);  // the key stays out of the file
    EXPECT_EQ(lines[2]["name"], "广告/视频");
    EXPECT_EQ(lines[2]["stage"], "@last");
    EXPECT_EQ(lines[4]["count"], 3);
    EXPECT_EQ(lines[5]["message"], "boom\nat Panel\nBinary Image:\n");
}

TEST_F(LocalBridge, TheFileRotatesAtItsBoundAndNeverGrowsPastIt) {
    constexpr std::uintmax_t bound = 2000;
    LocalAnalyticsBridge bridge(dir, bound);
    // Two hundred records of well over 10 bytes each cannot fit in 2000, so at least one rotation
    // must happen.
    for (int i = 0; i < 200; ++i) bridge.onEvent("广告/视频/" + std::to_string(i), "@last");
    const auto current = bridge.eventsFile();
    const auto older = dir / LocalAnalyticsBridge::kOlderEventsFile;
    ASSERT_TRUE(std::filesystem::exists(older));
    EXPECT_LE(std::filesystem::file_size(current), bound);
    EXPECT_LE(std::filesystem::file_size(older), bound);
    // Nothing lost at the seam: the older file ends where the current one begins.
    const std::vector<Json> before = Lines(older), after = Lines(current);
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back()["name"], "广告/视频/199");
    const std::string lastBefore = before.back()["name"], firstAfter = after.front()["name"];
    // Compares the numbers after the last slash: if the older file ends with 广告/视频/150, the
    // current one must start with 151.
    EXPECT_EQ(std::stoi(firstAfter.substr(firstAfter.rfind('/') + 1)), std::stoi(lastBefore.substr(lastBefore.rfind('/') + 1)) + 1);
}

TEST_F(LocalBridge, OnlineParametersComeFromTheDataDirectoryOnceEnabled) {
    WriteParams(R"({"bannerToggleForMMY": "1", "limit": 3})");
    LocalAnalyticsBridge bridge(dir);
    EXPECT_EQ(bridge.getOnlineConfig("bannerToggleForMMY", ""), "");  // not enabled yet
    bridge.enableOnlineConfig();
    EXPECT_EQ(bridge.getOnlineConfig("bannerToggleForMMY", ""), "1");
    // The file holds the number 3, and the caller gets it as text.
    EXPECT_EQ(bridge.getOnlineConfig("limit", ""), "3");
    EXPECT_EQ(bridge.getOnlineConfig("absent", "fallback"), "fallback");
}

TEST_F(LocalBridge, ABrokenParametersFileIsNamedAndGivesDefaults) {
    // The first text is valid JSON but an array, the second is cut off; both must give the
    // default.
    for (const char* text : {"[1, 2]", "{\"a\": "}) {
        WriteParams(text);
        LocalAnalyticsBridge bridge(dir);
        bridge.enableOnlineConfig();
        EXPECT_EQ(bridge.getOnlineConfig("a", "def"), "def") << text;
        EXPECT_TRUE(log.Has(LogKind::Error, {LocalAnalyticsBridge::kOnlineParamsFile, "JSON object"})) << text;
    }
}

}  // namespace
}  // namespace varunel
