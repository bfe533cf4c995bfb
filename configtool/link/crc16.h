#pragma once

#include <cstdint>

// CRC-16/MODBUS (reflected polynomial 0xA001, initial 0xFFFF, no final XOR). The low byte of
// the result is the one sent first on the line.
std::uint16_t CalcCrc16(const std::uint8_t* data, std::uint16_t length);

// Appends the CRC of the first `length` bytes at data[length], low byte first.
inline void AppendCrc16(std::uint8_t* data, std::uint16_t length) {
    const std::uint16_t crc = CalcCrc16(data, length);
    data[length] = static_cast<std::uint8_t>(crc & 0xFF);
    data[length + 1] = static_cast<std::uint8_t>(crc >> 8);
}

// True when the last two bytes of the frame are the CRC of the bytes before them.
inline bool FrameCrcMatches(const std::uint8_t* frame, std::uint16_t length) {
    if (length < 3)
        return false;
    const std::uint16_t crc = CalcCrc16(frame, static_cast<std::uint16_t>(length - 2));
    return frame[length - 2] == (crc & 0xFF) && frame[length - 1] == (crc >> 8);
}
