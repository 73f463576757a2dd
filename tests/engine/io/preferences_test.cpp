/*
 * Checks the preference store against real files: what is set is written out, and opening the file
 * again reads it back. Preferences is one process-wide store, so opening another path is how a
 * test drops the values in memory and imitates a new run. Failures surface as logged errors rather
 * than exceptions, which is why the fixture collects log messages and most tests look at both the
 * file and the log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Preferences.h"
#include "tests/support/ScratchDir.h"

namespace varunel {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for comparison. A file that can't be opened reads as empty
// text.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// A fresh data folder per test, and every log line of the test kept for checking.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = dir_ / "prefs.json";
        Log::SetEchoToStderr(false);
        // The callback writes into log_, so the subscription must not outlive the fixture;
        // TearDown resets it first.
        listener_ = Log::MessageReceived() += [this](const LogMessage& m) { log_.push_back(m); };
    }
    void TearDown() override {
        // The simulated crash is a global switch. Clearing it here keeps a test that stopped
        // halfway from breaking the writes of later ones.
        SimulateCrashBeforeRenameForTest(false);
        listener_.Reset();
        Log::SetEchoToStderr(true);
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const LogMessage& m : log_)
            if (m.kind == LogKind::Error) out.push_back(m.message);
        return out;
    }

    testing::ScratchDir scratch_{"prefs"};
    const fs::path dir_ = scratch_.Path();
    fs::path file_;
    std::vector<LogMessage> log_;
    Subscription listener_;
};

TEST_F(PreferencesTest, ValuesSurviveAFreshOpen) {
    Preferences::Open(file_);
    Preferences::SetInt("level", -42);
    Preferences::SetFloat("volume", 0.1f);
    Preferences::SetFloat("whole", 3.0f);
    // JSON has no number for infinity, so this value needs a form of its own in the file to
    // survive.
    Preferences::SetFloat("far", std::numeric_limits<float>::infinity());
    Preferences::SetString("name", "张三 \"quoted\"\n");
    Preferences::SetString("empty", "");
    Preferences::SetInt("gone", 1);
    Preferences::DeleteKey("gone");

    Preferences::Open(dir_ / "elsewhere.json");  // forget the memory copy
    // The other file doesn't exist yet, so the store starts empty. The check for no errors further
    // down shows that a missing file is not reported as damage.
    EXPECT_FALSE(Preferences::HasKey("level"));

    Preferences::Open(file_);
    EXPECT_EQ(Preferences::GetInt("level"), -42);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);  // exact: floats go through the file without rounding
    EXPECT_EQ(Preferences::GetFloat("whole", -1.0f), 3.0f);
    EXPECT_EQ(Preferences::GetInt("whole", -1), -1);   // a whole float stays a float
    EXPECT_TRUE(std::isinf(Preferences::GetFloat("far")));
    EXPECT_EQ(Preferences::GetString("name"), "张三 \"quoted\"\n");
    EXPECT_TRUE(Preferences::HasKey("empty"));
    EXPECT_FALSE(Preferences::HasKey("gone"));
    EXPECT_TRUE(Errors().empty());

    Preferences::DeleteAll();
    // Opening again proves that the deletion reached the file and not just memory.
    Preferences::Open(file_);
    EXPECT_FALSE(Preferences::HasKey("level"));
    EXPECT_FALSE(Preferences::HasKey("name"));
}

TEST_F(PreferencesTest, WrongKindGettersReturnTheDefault) {
    Preferences::Open(file_);
    Preferences::SetInt("i", 7);
    Preferences::SetFloat("f", 2.5f);
    // Text that looks like a number: the int and float getters must still refuse it, with no
    // conversion.
    Preferences::SetString("s", "12");

    EXPECT_EQ(Preferences::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(Preferences::GetString("i", "d"), "d");
    EXPECT_EQ(Preferences::GetInt("f", -1), -1);
    EXPECT_EQ(Preferences::GetString("f", "d"), "d");
    EXPECT_EQ(Preferences::GetInt("s", -1), -1);
    EXPECT_EQ(Preferences::GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(Preferences::GetInt("missing", 5), 5);

    // Setting another kind replaces the kind.
    Preferences::SetString("i", "now text");
    EXPECT_EQ(Preferences::GetInt("i", -1), -1);
    EXPECT_EQ(Preferences::GetString("i"), "now text");
}

TEST_F(PreferencesTest, CrashBetweenWriteAndRenameKeepsTheOldContent) {
    Preferences::Open(file_);
    Preferences::SetInt("coins", 10);
    const std::string before = ReadText(file_);

    SimulateCrashBeforeRenameForTest(true);
    // The new text goes to the temporary file and stops there, before the rename that would
    // replace the real one.
    Preferences::SetInt("coins", 99);
    SimulateCrashBeforeRenameForTest(false);

    EXPECT_EQ(ReadText(file_), before);
    EXPECT_TRUE(fs::exists(AtomicTempPath(file_)));  // the interrupted write left its temporary file
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find(file_.string()), std::string::npos);
    EXPECT_EQ(Preferences::GetInt("coins"), 99);  // memory keeps the new value

    // The next run reads the old value; the leftover is overwritten by the next write.
    WriteText(AtomicTempPath(file_), "{\"version\": 1, \"val");  // a truncated temporary file
    // Opening reads only the real file, so the truncated temporary one is not taken for data and
    // the value is 10 again.
    Preferences::Open(file_);
    EXPECT_EQ(Preferences::GetInt("coins"), 10);
    Preferences::SetInt("coins", 11);
    Preferences::Open(file_);
    EXPECT_EQ(Preferences::GetInt("coins"), 11);
    EXPECT_FALSE(fs::exists(AtomicTempPath(file_)));
}

struct DamagedCase {
    const char* name;
    const char* content;
    // Searched for as a substring, so wording around it may change. For bad entries it is the
    // quoted key, which shows that the message names the culprit.
    const char* reason;  // part of the logged message
};

TEST_F(PreferencesTest, DamagedFileIsLoggedAndKeptAside) {
    const DamagedCase cases[] = {
        {"truncated", "{\"version\": 1, \"values\": {\"a\": {\"int\"", "not valid JSON"},
        {"binary", "\x01\x02\xff garbage", "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"array", "[1, 2]", "expected an object"},
        {"future version", "{\"version\": 2, \"values\": {}}", "unknown format version 2"},
        {"untyped value", "{\"version\": 1, \"values\": {\"a\": 5}}", "\"a\""},
        {"int out of range", "{\"version\": 1, \"values\": {\"a\": {\"int\": 3000000000}}}", "\"a\""},
        {"kind mismatch", "{\"version\": 1, \"values\": {\"b\": {\"string\": 1}}}", "\"b\""},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must log exactly one error of its own, so those of the case before are
        // dropped.
        log_.clear();
        WriteText(file_, c.content);
        Preferences::Open(file_);
        EXPECT_FALSE(Preferences::HasKey("a"));
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_NE(Errors()[0].find(file_.string()), std::string::npos) << Errors()[0];
        EXPECT_NE(Errors()[0].find(c.reason), std::string::npos) << Errors()[0];
        EXPECT_EQ(ReadText(file_), c.content);  // untouched until a write

        // The first write is what moves the damaged file aside. All cases share one .bad name, so
        // each later case also shows that an older .bad file is replaced.
        Preferences::SetInt("fresh", 1);
        fs::path bad = file_;
        // Appends to the full name, giving prefs.json.bad; replace_extension would give prefs.bad.
        bad += ".bad";
        EXPECT_EQ(ReadText(bad), c.content);
        Preferences::Open(file_);
        EXPECT_EQ(Preferences::GetInt("fresh"), 1);
    }
}

TEST_F(PreferencesTest, UnwritableFolderLogsAndKeepsTheValue) {
    const fs::path blocked = dir_ / "not_a_folder";
    WriteText(blocked, "x");  // a file where the store's folder should be
    Preferences::Open(blocked / "prefs.json");
    // The parent is a regular file, so no folder can be made there and the write fails. The value
    // stays readable from memory for this run.
    Preferences::SetString("k", "v");
    EXPECT_EQ(Preferences::GetString("k"), "v");
    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(Errors().back().find((blocked / "prefs.json").string()), std::string::npos) << Errors().back();
}

}  // namespace
}  // namespace varunel
