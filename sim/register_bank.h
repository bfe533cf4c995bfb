#pragma once

#include <cstdint>
#include <vector>

#include "wide_value.h"

namespace sim {

// The device's 65536 holding registers. A register can be pinned: live behaviours (drifting
// measurements) then leave it alone, so a value a test put there stays until changed again.
class RegisterBank {
  public:
    RegisterBank() : values_(kSize, 0), pinned_(kSize, false) {}

    static constexpr std::size_t kSize = 65536;

    std::uint16_t Get(std::uint16_t reg) const { return values_[reg]; }
    void Set(std::uint16_t reg, std::uint16_t value) { values_[reg] = value; }
    std::int16_t GetSigned(std::uint16_t reg) const {
        return static_cast<std::int16_t>(values_[reg]);
    }
    void SetSigned(std::uint16_t reg, int value) {
        values_[reg] = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    }

    // Wide values from `reg` on, most significant word first (wide_value.h).
    std::uint32_t GetU32(std::uint16_t reg) const { return U32FromWords(Get(reg), Get(Next(reg))); }
    void SetU32(std::uint16_t reg, std::uint32_t value) { SetWords(reg, U32Words(value)); }
    float GetF32(std::uint16_t reg) const { return F32FromWords(Get(reg), Get(Next(reg))); }
    void SetF32(std::uint16_t reg, float value) { SetWords(reg, F32Words(value)); }
    double GetF64(std::uint16_t reg) const {
        const std::array<std::uint16_t, 4> w{Get(reg), Get(Next(reg, 1)), Get(Next(reg, 2)),
                                             Get(Next(reg, 3))};
        return F64FromWords(w);
    }
    void SetF64(std::uint16_t reg, double value) { SetWords(reg, F64Words(value)); }

    bool Pinned(std::uint16_t reg) const { return pinned_[reg]; }
    // True when any of `count` registers from `reg` is pinned (a wide value is held whole).
    bool AnyPinned(std::uint16_t reg, std::size_t count) const {
        for (std::size_t i = 0; i < count; ++i) {
            if (pinned_[Next(reg, i)])
                return true;
        }
        return false;
    }
    void Pin(std::uint16_t reg, bool pinned = true) { pinned_[reg] = pinned; }

  private:
    static std::uint16_t Next(std::uint16_t reg, std::size_t i = 1) {
        return static_cast<std::uint16_t>(reg + i);
    }
    template <std::size_t N>
    void SetWords(std::uint16_t reg, const std::array<std::uint16_t, N>& words) {
        for (std::size_t i = 0; i < N; ++i)
            values_[Next(reg, i)] = words[i];
    }

    std::vector<std::uint16_t> values_;
    std::vector<bool> pinned_;
};

}  // namespace sim
