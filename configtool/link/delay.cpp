/*
 * Turns waits into deadlines on the steady clock and leaves the sleeping to SleepUntil.
 */
#include "delay.h"

void DelayMs(double milliseconds) {
    // Written as a negation so that NaN returns at once too.
    if (!(milliseconds > 0.0))
        return;
    SleepUntil(std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double, std::milli>(milliseconds)));
}

void SleepThenSpinUntil(std::chrono::steady_clock::time_point until,
                        std::chrono::microseconds spin) {
    SleepUntil(until - spin);
    while (std::chrono::steady_clock::now() < until) {
    }
}
