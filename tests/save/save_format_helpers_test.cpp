/*
 * Pins down two conversions the save format rests on: reading a JSON value as a double, and
 * turning a local date into a millisecond stamp. Unreadable input becomes 0.0 with an error line,
 * while null or absent input becomes 0.0 silently.
 */
#include "save/SaveFormatHelpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "SaveTestSupport.h"

namespace varunel {
namespace {

TEST(SaveFormatHelpers, ToDoubleReadsNumbersAndNumericText) {
    testing::LogCapture log;
    EXPECT_EQ(Expand::ToDouble(Json("12.5")), 12.5);
    EXPECT_EQ(Expand::ToDouble(Json(" -3e2 ")), -300.0);
    EXPECT_EQ(Expand::ToDouble(Json(1734567890123.4567)), 1734567890123.4567);
    EXPECT_EQ(Expand::ToDouble(Json(7)), 7.0);
    EXPECT_EQ(Expand::ToDouble(Json(nullptr)), 0.0);
    EXPECT_EQ(Expand::ToDouble(nullptr), 0.0);
    // Counted before the malformed values below, so it proves that null and a missing value log
    // nothing.
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(Expand::ToDouble(Json("abc")), 0.0);
    EXPECT_EQ(Expand::ToDouble(Json("nan")), 0.0);
    EXPECT_EQ(Expand::ToDouble(Json(true)), 0.0);
    std::vector<std::string> errors;
    for (const LogMessage& m : log.Lines())
        if (m.kind == LogKind::Error) errors.push_back(m.message);
    EXPECT_EQ(errors, (std::vector<std::string>{"ToDouble ERRORabc", "ToDouble ERRORnan", "ToDouble ERRORtrue"}));
}

TEST(SaveFormatHelpers, TimeStampCountsMillisecondsFromEightOClock) {
    using namespace std::chrono;
    const Expand::DateTime eight = local_days{year{1970} / January / 1} + hours(8);
    EXPECT_EQ(Expand::GetTimeStamp(eight), 0.0);
    EXPECT_EQ(Expand::GetTimeStamp(eight + seconds(1)), 1000.0);
    // One tick is 100 ns: 15 ticks are 1500 ns, or 0.0015 ms, so fractions of a millisecond
    // survive.
    EXPECT_EQ(Expand::GetTimeStamp(eight + Expand::Ticks(15)), 0.0015);
}

}  // namespace
}  // namespace varunel
