#pragma once

// Putting one frame into the driver: whole, so that it leaves the port back to back, and
// counted from what the driver reports, so that a frame that stops short is told exactly.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "serial/status.h"

namespace skelmar {

// The reasons a frame stops short without anything being wrong with the port: the peer did
// not take it in time (flow control held the line, a reader stalled), or the send was stopped.
inline constexpr std::string_view kWriteTimedOut = "write timed out";
inline constexpr std::string_view kSendAbandoned = "the send was abandoned";

// What became of a frame.
struct FrameWriteOutcome {
    std::size_t written = 0;  // bytes the driver took; they go out even after a failure
    std::string reason;       // why not all went out; empty when all did
    bool ok() const { return reason.empty(); }
    // The time ran out while the line was held back: the port is fine, and a sender that may
    // wait (a file) goes on with the rest.
    bool timedOut() const { return reason == kWriteTimedOut; }
};

// Hands bytes to the driver, waiting at most the time given: a serial device's Write.
using FrameWriter = std::function<serial::WriteResult(const std::uint8_t* data, std::size_t count,
                                                      std::chrono::milliseconds timeout)>;

// Writes the frame in one call. A driver that takes only part of it is given the rest in the
// next call, for as long as the time lasts; a failure ends it with the bytes taken so far.
// Every call gets all the time that is left: on Windows a write is pending until its bytes
// are sent, and ending it early to look at cancel would leave a gap in the frame. A cancel
// is seen between calls; to end a call that waits, discard the device's output as well.
FrameWriteOutcome WriteWholeFrame(std::span<const std::uint8_t> frame,
                                  std::chrono::milliseconds timeout,
                                  const std::atomic<bool>& cancel, const FrameWriter& write);

}  // namespace skelmar
