#pragma once

#include <array>
#include <cstdint>

// A ring of received bytes: 4096 slots holding at most 4095 bytes, because one slot always
// stays free to tell a full ring from an empty one. Not thread-safe by itself; the link
// guards the shared frame ring (link_state.h).
class CByteRing {
  public:
    static constexpr std::uint16_t kSize = 4096;
    static constexpr std::uint16_t kMask = kSize - 1;

    void Reset() { head_ = tail_ = 0; }

    // Stores the byte at head and advances head only while fewer than 4095 bytes are held;
    // on a full ring the byte lands in the free slot and is not counted (it is dropped).
    // Returns the new head.
    std::uint16_t Push(std::uint8_t byte);

    // Takes the byte at tail. Does not test for emptiness: callers test Count first.
    std::uint8_t Pop();

    std::uint16_t Count() const { return static_cast<std::uint16_t>((head_ - tail_) & kMask); }

    // The byte `offset` places after tail, without taking it (offset < Count()).
    std::uint8_t Peek(std::uint16_t offset) const { return buffer_[(tail_ + offset) & kMask]; }

  private:
    std::array<std::uint8_t, kSize> buffer_{};
    std::uint16_t head_ = 0;
    std::uint16_t tail_ = 0;
};
