#pragma once

#include <chrono>

// Sleeps until `until` on the monotonic clock and wakes as soon after it as the system allows:
// the silence kept before a request lasts a few hundred microseconds to a few milliseconds, and
// a wake-up late by the system's default timer slack (50 µs on Linux) or tick (15.6 ms on
// Windows) would show in every round trip. Sleeps rather than spins. The first call on a
// thread sets that thread up for precise wake-ups (Linux: its timer slack becomes 1 µs, for
// all its timed waits from then on, and threads it starts later inherit it).
void SleepUntil(std::chrono::steady_clock::time_point until);

// As SleepUntil up to `spin` before `until`, then spins on the clock until it: even with the
// least slack a sleeping thread wakes some 30 to 100 µs late when the machine is busy. Costs
// up to `spin` of one core per call; only for short waits whose end every exchange pays for.
void SleepThenSpinUntil(std::chrono::steady_clock::time_point until,
                        std::chrono::microseconds spin);

// Waits at least the given number of milliseconds, with sub-millisecond precision, on the
// monotonic clock, as SleepUntil does.
void DelayMs(double milliseconds);
