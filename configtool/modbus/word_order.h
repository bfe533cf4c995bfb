#pragma once

// Values that span registers travel high word first: a u32 or a float in two registers, a
// double in four, the most significant word in the lowest register. Block reads decode with
// these and block writes encode with them, so both sides agree on the order.

#include <array>
#include <bit>
#include <cstdint>
#include <span>

inline std::uint32_t U32FromWords(std::uint16_t high, std::uint16_t low) {
    return std::uint32_t{high} << 16 | low;
}

inline std::array<std::uint16_t, 2> WordsFromU32(std::uint32_t value) {
    return {static_cast<std::uint16_t>(value >> 16), static_cast<std::uint16_t>(value & 0xFFFF)};
}

inline float FloatFromWords(std::uint16_t high, std::uint16_t low) {
    return std::bit_cast<float>(U32FromWords(high, low));
}

inline std::array<std::uint16_t, 2> WordsFromFloat(float value) {
    return WordsFromU32(std::bit_cast<std::uint32_t>(value));
}

// Four words, the most significant first.
inline double DoubleFromWords(std::span<const std::uint16_t, 4> words) {
    std::uint64_t bits = 0;
    for (std::uint16_t w : words)
        bits = bits << 16 | w;
    return std::bit_cast<double>(bits);
}

inline std::array<std::uint16_t, 4> WordsFromDouble(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    return {static_cast<std::uint16_t>(bits >> 48), static_cast<std::uint16_t>(bits >> 32),
            static_cast<std::uint16_t>(bits >> 16), static_cast<std::uint16_t>(bits)};
}
