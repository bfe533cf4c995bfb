#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace skelmar {

// The frames sent last, as typed, recalled with Up and Down in the send area like a shell's
// history. The same frame sent twice in a row is kept once; the oldest goes beyond the limit.
class SendHistory {
  public:
    explicit SendHistory(std::size_t limit) : limit_(limit) {}

    void Add(const std::string& frame);
    // Up: the next older frame; the text being typed is kept to come back to with Down.
    std::optional<std::string> Older(const std::string& typing);
    // Down: the next newer frame, and after the newest the text that was being typed.
    std::optional<std::string> Newer();

    const std::vector<std::string>& Frames() const { return frames_; }  // oldest first
    void SetFrames(std::vector<std::string> frames);

  private:
    std::size_t limit_;
    std::vector<std::string> frames_;
    std::size_t cursor_ = 0;  // frames_.size() when not browsing
    std::string typing_;
};

}  // namespace skelmar
