// Precise sleeps on Linux: a timer slack of 1 µs for the sleeping thread.

#include <sys/prctl.h>

#include <thread>

#include "delay.h"

void SleepUntil(std::chrono::steady_clock::time_point until) {
    // The kernel may defer a sleeping thread's wake-up by its timer slack, 50 µs by default,
    // to batch it with others. Set once per thread: a thread that keeps silences on a line
    // wants every timed wait of its own on time.
    thread_local const bool precise = ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
    static_cast<void>(precise);
    std::this_thread::sleep_until(until);
}
