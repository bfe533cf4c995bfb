#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace sim {

// CRC-16/MODBUS (reflected polynomial 0xA001, start 0xFFFF, no final XOR), computed bit by
// bit. The simulator deliberately does not share the table-driven code of the tools: a wrong
// table entry there must show up as a CRC error here, not hide behind the same mistake.
std::uint16_t Crc16(std::span<const std::uint8_t> bytes);

// Appends the CRC of everything in `frame`, low byte first as Modbus RTU sends it.
void AppendCrc(std::vector<std::uint8_t>& frame);

// True when the last two bytes of `frame` are the CRC of the bytes before them.
bool CrcMatches(std::span<const std::uint8_t> frame);

}  // namespace sim
