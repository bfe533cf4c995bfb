#pragma once

// What arrives while "暂停显示" is down. The display drops it, as it always has, unless
// "暂停时保留数据" is checked: then the chunks are kept, up to a limit, and shown when the
// pause ends. Either way the bytes not shown are counted, so that the window can say so.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace skelmar {

// The most that is kept during one pause; what comes after it is dropped and counted.
inline constexpr std::size_t kPauseKeepLimit = 1024 * 1024;

class PauseBuffer {
  public:
    using Clock = std::chrono::steady_clock;
    struct Chunk {
        std::vector<std::uint8_t> bytes;
        Clock::time_point arrival;
        std::string stamp;  // the timestamp it would have been shown with
        friend bool operator==(const Chunk&, const Chunk&) = default;
    };

    explicit PauseBuffer(std::size_t limit = kPauseKeepLimit) : limit_(limit) {}

    // A chunk received during the pause: kept when keep is true and it fits (a chunk that
    // fits in part is kept in part), else dropped.
    void Take(Chunk chunk, bool keep);
    std::size_t KeptBytes() const { return kept_; }
    std::size_t DroppedBytes() const { return dropped_; }
    // The kept chunks, oldest first; the buffer starts empty again.
    std::vector<Chunk> Release();

  private:
    std::size_t limit_;
    std::vector<Chunk> chunks_;
    std::size_t kept_ = 0;
    std::size_t dropped_ = 0;
};

}  // namespace skelmar
