#pragma once

// The COM-PORT-OPTION of RFC 2217: the subnegotiations a client sends to set the remote line,
// and the codes both ends use. A server answers each command with the command number + 100.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "line_settings.h"
#include "serial_device.h"

namespace serial::rfc2217 {

inline constexpr std::uint8_t kSetBaudRate = 1;
inline constexpr std::uint8_t kSetDataSize = 2;
inline constexpr std::uint8_t kSetParity = 3;
inline constexpr std::uint8_t kSetStopSize = 4;
inline constexpr std::uint8_t kSetControl = 5;
inline constexpr std::uint8_t kNotifyLineState = 6;
inline constexpr std::uint8_t kNotifyModemState = 7;
inline constexpr std::uint8_t kSetModemStateMask = 11;
inline constexpr std::uint8_t kPurgeData = 12;
inline constexpr std::uint8_t kServerOffset = 100;

// SET-CONTROL values.
inline constexpr std::uint8_t kNoFlowControl = 1;
inline constexpr std::uint8_t kDtrOn = 8;
inline constexpr std::uint8_t kDtrOff = 9;
inline constexpr std::uint8_t kRtsOn = 11;
inline constexpr std::uint8_t kRtsOff = 12;

// PURGE-DATA values.
inline constexpr std::uint8_t kPurgeReceive = 1;
inline constexpr std::uint8_t kPurgeTransmit = 2;
inline constexpr std::uint8_t kPurgeBoth = 3;

// Parity: 1 none, 2 odd, 3 even, 4 mark, 5 space. Stop size: 1 one, 2 two, 3 one and a half.
std::uint8_t ParityCode(Parity parity);
std::optional<Parity> ParityOfCode(std::uint8_t code);
std::uint8_t StopSizeCode(StopBits stopBits);
std::optional<StopBits> StopBitsOfCode(std::uint8_t code);

// The modem state byte: CTS 0x10, DSR 0x20, RI 0x40, DCD 0x80.
ModemLines ModemLinesOfState(std::uint8_t state);
std::uint8_t ModemStateOf(const ModemLines& lines);

// One command to the server, framed and escaped (a baud rate of 0xFF.. is doubled like data).
std::vector<std::uint8_t> Request(std::uint8_t command, std::span<const std::uint8_t> value);
// The baud rate, data size, parity, stop size and "no flow control", in that order.
std::vector<std::uint8_t> LineRequests(const LineSettings& settings);

// A 32-bit value in network order, as the baud rate travels.
std::vector<std::uint8_t> BigEndian32(std::uint32_t value);
std::optional<std::uint32_t> ReadBigEndian32(std::span<const std::uint8_t> bytes);

}  // namespace serial::rfc2217
