#pragma once

// Values wider than one register, as the devices put them on the wire: the most significant
// word first (big-endian word order, each word big-endian on the line as Modbus has it).

#include <array>
#include <bit>
#include <cstdint>
#include <span>

namespace sim {

constexpr std::array<std::uint16_t, 2> U32Words(std::uint32_t value) {
    return {static_cast<std::uint16_t>(value >> 16), static_cast<std::uint16_t>(value & 0xFFFF)};
}
constexpr std::uint32_t U32FromWords(std::uint16_t high, std::uint16_t low) {
    return std::uint32_t{high} << 16 | low;
}

constexpr std::array<std::uint16_t, 2> S32Words(std::int32_t value) {
    return U32Words(static_cast<std::uint32_t>(value));
}
constexpr std::int32_t S32FromWords(std::uint16_t high, std::uint16_t low) {
    return static_cast<std::int32_t>(U32FromWords(high, low));
}

// IEEE 754 single precision.
constexpr std::array<std::uint16_t, 2> F32Words(float value) {
    return U32Words(std::bit_cast<std::uint32_t>(value));
}
constexpr float F32FromWords(std::uint16_t high, std::uint16_t low) {
    return std::bit_cast<float>(U32FromWords(high, low));
}

// IEEE 754 double precision in four registers.
constexpr std::array<std::uint16_t, 4> F64Words(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    return {static_cast<std::uint16_t>(bits >> 48), static_cast<std::uint16_t>(bits >> 32 & 0xFFFF),
            static_cast<std::uint16_t>(bits >> 16 & 0xFFFF),
            static_cast<std::uint16_t>(bits & 0xFFFF)};
}
constexpr double F64FromWords(std::span<const std::uint16_t, 4> words) {
    std::uint64_t bits = 0;
    for (std::uint16_t w : words)
        bits = bits << 16 | w;
    return std::bit_cast<double>(bits);
}

}  // namespace sim
