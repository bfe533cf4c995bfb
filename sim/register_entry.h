#pragma once

#include <cstdint>
#include <vector>

#include "wide_value.h"

namespace sim {

// One entry of a device's register map: `count` registers from `address`, all starting at
// `value` (signed values are written as they read, e.g. -52). A value wider than a register
// gives its words instead, one per register from `address` (count is then their number):
// use U32, S32, F32 and F64 below for those.
struct RegisterSpec {
    std::uint16_t address = 0;
    int value = 0;
    const char* meaning = "";
    std::uint16_t count = 1;
    std::vector<std::uint16_t> words{};
};

// Wide values in the register table, most significant word first:
//   F32(16, 1.25f, "oil-fume coefficient A")   -> 16 = 0x3FA0, 17 = 0x0000
inline RegisterSpec U32(std::uint16_t address, std::uint32_t value, const char* meaning = "") {
    const auto w = U32Words(value);
    return {address, 0, meaning, 2, {w.begin(), w.end()}};
}
inline RegisterSpec S32(std::uint16_t address, std::int32_t value, const char* meaning = "") {
    const auto w = S32Words(value);
    return {address, 0, meaning, 2, {w.begin(), w.end()}};
}
inline RegisterSpec F32(std::uint16_t address, float value, const char* meaning = "") {
    const auto w = F32Words(value);
    return {address, 0, meaning, 2, {w.begin(), w.end()}};
}
inline RegisterSpec F64(std::uint16_t address, double value, const char* meaning = "") {
    const auto w = F64Words(value);
    return {address, 0, meaning, 4, {w.begin(), w.end()}};
}

// The word the entry puts into its i-th register.
inline std::uint16_t WordOf(const RegisterSpec& entry, std::size_t i) {
    if (i < entry.words.size())
        return entry.words[i];
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(entry.value));
}
// How many registers the entry covers.
inline std::size_t RegisterCount(const RegisterSpec& entry) {
    return entry.words.empty() ? entry.count : entry.words.size();
}

}  // namespace sim
