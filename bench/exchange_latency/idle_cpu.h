#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "serial/status.h"

// The CPU the process spends while ravelto's port is open and nothing is on the line. The
// device runs in a child process (ravelto-sim), so the user and system time counted by
// getrusage(RUSAGE_SELF) is ravelto's link alone: the receive thread waiting for bytes and the
// main thread asleep.
struct IdleCpuFigures {
    std::chrono::nanoseconds wall{};
    std::chrono::nanoseconds user{};
    std::chrono::nanoseconds system{};
    double percentOfCore = 0.0;
};

serial::Result<IdleCpuFigures> MeasureIdleCpu(const std::string& simProgram, std::uint32_t baudRate,
                                              std::chrono::seconds idle);
