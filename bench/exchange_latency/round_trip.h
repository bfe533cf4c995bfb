#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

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

// Who reads: ravelto's link on the pseudo-terminal, ravelto's link through a raw TCP serial
// server on loopback in front of the same pseudo-terminal (the simulator's own), or libmodbus
// (where the build found it) on the same device.
enum class Reader { Ravelto, RaveltoOverTcp, Libmodbus };

serial::Result<RoundTripFigures> MeasureRoundTrips(std::uint32_t baudRate, std::size_t reads,
                                                   Reader reader = Reader::Ravelto);

// One register read by libmodbus through its own RTU backend: opened on `path`, then `read`
// called per read. Empty function when the build has no libmodbus.
using RegisterRead = std::function<bool(std::uint16_t& value)>;
serial::Result<RegisterRead> OpenLibmodbus(const std::string& path, std::uint32_t baudRate,
                                           std::uint8_t address, std::uint16_t reg);
bool HaveLibmodbus();
