#include <sys/prctl.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "link/delay.h"

namespace {

constexpr unsigned long kDefaultSlackNs = 50'000;

long TimerSlack() {
    return ::prctl(PR_GET_TIMERSLACK, 0UL, 0UL, 0UL, 0UL);
}

}  // namespace

// A thread that has slept through SleepUntil wakes from its timed waits with 1 µs of slack, not
// the 50 µs a thread starts with; the other threads keep theirs.
TEST(DelayLinux, TheSleepingThreadAloneGetsTheLeastTimerSlack) {
    const long mine = TimerSlack();
    long before = -1;
    long after = -1;
    std::thread([&] {
        ::prctl(PR_SET_TIMERSLACK, kDefaultSlackNs, 0UL, 0UL, 0UL);
        before = TimerSlack();
        SleepUntil(std::chrono::steady_clock::now() + std::chrono::microseconds(10));
        after = TimerSlack();
    }).join();
    EXPECT_EQ(before, static_cast<long>(kDefaultSlackNs));
    EXPECT_EQ(after, 1);
    EXPECT_EQ(TimerSlack(), mine);
}
