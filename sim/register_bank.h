#pragma once

#include <cstdint>
#include <vector>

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

    bool Pinned(std::uint16_t reg) const { return pinned_[reg]; }
    void Pin(std::uint16_t reg, bool pinned = true) { pinned_[reg] = pinned; }

  private:
    std::vector<std::uint16_t> values_;
    std::vector<bool> pinned_;
};

}  // namespace sim
