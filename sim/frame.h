#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

namespace sim {

// Modbus function codes the device serves.
inline constexpr std::uint8_t kReadHolding = 0x03;
inline constexpr std::uint8_t kWriteSingle = 0x06;
inline constexpr std::uint8_t kWriteMultiple = 0x10;

// Modbus exception codes.
inline constexpr std::uint8_t kIllegalFunction = 0x01;
inline constexpr std::uint8_t kIllegalDataAddress = 0x02;
inline constexpr std::uint8_t kIllegalDataValue = 0x03;

// The address/baud-rate protocol: 7-byte frames that begin FD FD FD.
inline constexpr std::uint8_t kDiscoveryMark = 0xFD;
inline constexpr std::size_t kDiscoveryFrameLength = 7;

// The baud rate of a code of the discovery protocol (1..8), or nothing.
std::optional<std::uint32_t> BaudRateOfCode(std::uint8_t code);
// The code of a baud rate, or 0 when the protocol has none for it.
std::uint8_t CodeOfBaudRate(std::uint32_t baudRate);

// The largest frame a device accepts (Modbus RTU limit).
inline constexpr std::size_t kMaxFrameLength = 256;

// How long a request that starts with `bytes` is, as far as its first bytes tell:
// a discovery frame, or a 03/06/16 request (16 once its byte count is in). Nothing when the
// length cannot be known from the bytes (yet or at all): then silence ends the frame.
std::optional<std::size_t> ExpectedRequestLength(std::span<const std::uint8_t> bytes);

// Time one character of 10 bits (start, 8 data, stop) takes on the line.
inline std::chrono::nanoseconds CharacterTime(std::uint32_t baudRate) {
    return std::chrono::nanoseconds(10'000'000'000LL / (baudRate == 0 ? 1 : baudRate));
}

// The silence that ends a frame: 3.5 characters, but never under 2 ms (above 19200 baud
// Modbus fixes the gap instead of scaling it, and a pseudo-terminal's scheduling jitter
// would otherwise cut frames apart).
inline constexpr std::chrono::milliseconds kShortestFrameSilence{2};
inline std::chrono::nanoseconds FrameSilence(std::uint32_t baudRate) {
    const auto gap = CharacterTime(baudRate) * 7 / 2;
    return gap < kShortestFrameSilence ? kShortestFrameSilence : gap;
}

}  // namespace sim
