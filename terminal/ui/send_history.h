#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "codec/frame.h"

namespace skelmar {

// The frames sent last, as typed and with their input mode, checksum and terminator, recalled
// with Up and Down in the send area like a shell's history. The same frame sent twice in a row
// is kept once; the oldest goes beyond the limit.
class SendHistory {
  public:
    explicit SendHistory(std::size_t limit) : limit_(limit) {}

    void Add(const TypedFrame& frame);
    // Up: the next older frame; the text being typed is kept to come back to with Down.
    std::optional<TypedFrame> Older(const TypedFrame& typing);
    // Down: the next newer frame, and after the newest the text that was being typed.
    std::optional<TypedFrame> Newer();

    const std::vector<TypedFrame>& Frames() const { return frames_; }  // oldest first
    void SetFrames(std::vector<TypedFrame> frames);

  private:
    std::size_t limit_;
    std::vector<TypedFrame> frames_;
    std::size_t cursor_ = 0;  // frames_.size() when not browsing
    TypedFrame typing_;
};

}  // namespace skelmar
