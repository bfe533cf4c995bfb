#include "link/delay.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The silence before every request is kept by these waits: one that ended early would cut it
// short. From nothing to the 3.5 characters of 9600 baud, shorter and longer than the spin.
TEST(Delay, NoWaitEndsBeforeItsTime) {
    for (const std::chrono::microseconds wait : {0us, 40us, 250us, 1750us, 3646us}) {
        SCOPED_TRACE(wait.count());
        Clock::time_point until = Clock::now() + wait;
        SleepUntil(until);
        EXPECT_GE(Clock::now(), until);

        until = Clock::now() + wait;
        SleepThenSpinUntil(until, 100us);
        EXPECT_GE(Clock::now(), until);

        const Clock::time_point start = Clock::now();
        DelayMs(static_cast<double>(wait.count()) / 1000.0);
        EXPECT_GE(Clock::now() - start, wait);
    }
}
