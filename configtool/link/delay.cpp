#include "delay.h"

#include <chrono>
#include <thread>

void DelayMs(double milliseconds) {
    if (!(milliseconds > 0.0))
        return;
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double, std::milli>(milliseconds));
    std::this_thread::sleep_until(until);
}
