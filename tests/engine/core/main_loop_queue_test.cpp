#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/MainLoopQueue.h"

namespace varunel {
namespace {

// Work runs once, in posting order, a pass at a time; an owner's cancelled work never runs, even when the
// cancel comes from work of the same pass; a throw is contained.
TEST(MainLoopQueue, RunsPostedWorkInOrderOncePerPassAndDropsCancelledWork) {
    std::string ran;
    const int a = 0, b = 0;
    MainLoopQueue::Post(&a, [&] { ran += "1"; });
    MainLoopQueue::Post(&b, [&] {
        ran += "2";
        MainLoopQueue::Post(&b, [&] { ran += "4"; });  // waits for the next pass
        MainLoopQueue::Cancel(&a);                       // reaches work of this very pass
    });
    MainLoopQueue::Post(&a, [&] { ran += "x"; });
    MainLoopQueue::Post(&b, [] { throw std::runtime_error("boom"); });
    MainLoopQueue::Post(&b, [&] { ran += "3"; });
    MainLoopQueue::RunPending();
    EXPECT_EQ(ran, "123");
    EXPECT_FALSE(MainLoopQueue::Empty());
    MainLoopQueue::RunPending();
    EXPECT_EQ(ran, "1234");
    EXPECT_TRUE(MainLoopQueue::Empty());
}

}  // namespace
}  // namespace varunel
