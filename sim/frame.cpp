#include "frame.h"

#include <array>

namespace sim {
namespace {

constexpr std::array<std::uint32_t, 8> kBaudRates = {2400,  4800,  9600,   19200,
                                                     38400, 57600, 115200, 1200};

}  // namespace

std::optional<std::uint32_t> BaudRateOfCode(std::uint8_t code) {
    if (code < 1 || code > kBaudRates.size())
        return std::nullopt;
    return kBaudRates[code - 1];
}

std::uint8_t CodeOfBaudRate(std::uint32_t baudRate) {
    for (std::size_t i = 0; i < kBaudRates.size(); ++i) {
        if (kBaudRates[i] == baudRate)
            return static_cast<std::uint8_t>(i + 1);
    }
    return 0;
}

std::optional<std::size_t> ExpectedRequestLength(std::span<const std::uint8_t> bytes) {
    if (bytes.empty())
        return std::nullopt;
    // FD is also a valid slave address, so only three marks in a row make a discovery frame.
    const bool marks =
        bytes[0] == kDiscoveryMark && (bytes.size() < 2 || bytes[1] == kDiscoveryMark);
    if (marks) {
        if (bytes.size() < 3)
            return std::nullopt;
        if (bytes[2] == kDiscoveryMark)
            return kDiscoveryFrameLength;
    }
    if (bytes.size() < 2)
        return std::nullopt;
    switch (bytes[1]) {
        case kReadHolding:
        case kWriteSingle:
            return 8;
        case kWriteMultiple:
            // address, function, register (2), count (2), byte count, data, CRC (2)
            if (bytes.size() < 7)
                return std::nullopt;
            return 9 + std::size_t{bytes[6]};
        default:
            return std::nullopt;
    }
}

}  // namespace sim
