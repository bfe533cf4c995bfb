/*
 * Bytes enter at head and leave at tail; the mask wraps both indexes from 4095 to 0.
 */
#include "byte_ring.h"

std::uint16_t CByteRing::Push(std::uint8_t byte) {
    buffer_[head_] = byte;
    if (Count() < kSize - 1)
        head_ = static_cast<std::uint16_t>((head_ + 1) & kMask);
    return head_;
}

std::uint8_t CByteRing::Pop() {
    const std::uint8_t byte = buffer_[tail_];
    tail_ = static_cast<std::uint16_t>((tail_ + 1) & kMask);
    return byte;
}
