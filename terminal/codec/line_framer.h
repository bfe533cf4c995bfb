#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace skelmar {

// How received data is broken into lines in the display.
enum class ReceiveFraming {
    Classic,  // a new line before each send and before the first reply after it, nothing else
    Lines,    // a received LF, or a CR not followed by LF, ends the line
    Gaps,     // a silence longer than the gap ends the frame (binary protocols)
};

// A stretch of one read that belongs to one line; newLine when a new line (or frame) begins
// with it, otherwise it continues the line the display ends with.
struct FramedPiece {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool newLine = false;
};

// Decides where received lines and frames begin. It sees only bytes and the time they arrived,
// so that a line end split across two reads (CR in one, LF in the next) is one line end, and
// the display adds its breaks without ever adding them to the data.
class LineFramer {
  public:
    using Clock = std::chrono::steady_clock;

    void SetMode(ReceiveFraming mode, std::chrono::milliseconds gap);
    ReceiveFraming Mode() const { return mode_; }

    // The pieces of one read that arrived at `arrival`, in order, covering every byte.
    // Classic gives one piece that never begins a line.
    std::vector<FramedPiece> Split(std::span<const std::uint8_t> bytes, Clock::time_point arrival);

    // Something else (a sent frame, a note) took the line: the next data begins a new one.
    void BreakLine();

  private:
    ReceiveFraming mode_ = ReceiveFraming::Classic;
    std::chrono::milliseconds gap_{20};
    bool lineEnded_ = true;   // the next byte begins a new line
    bool pendingCr_ = false;  // the line so far ends in CR: an LF next still belongs to it
    bool seenAny_ = false;
    Clock::time_point last_{};
};

}  // namespace skelmar
