#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "serial/status.h"

// Round trips of single-register reads through CRegisterClient against an in-process
// simulated device at one baud rate.
struct RoundTripFigures {
    std::uint32_t baudRate = 0;
    std::size_t reads = 0;
    std::size_t failures = 0;           // reads that did not return a value
    std::chrono::nanoseconds median{};  // of the successful reads
    std::chrono::nanoseconds fastest{};
    std::chrono::nanoseconds slowest{};
    std::chrono::nanoseconds lineMinimum{};  // characters on the line plus the turnaround
    std::chrono::nanoseconds turnaround{};
};

serial::Result<RoundTripFigures> MeasureRoundTrips(std::uint32_t baudRate, std::size_t reads);
