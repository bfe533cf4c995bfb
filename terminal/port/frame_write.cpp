#include "frame_write.h"

#include <algorithm>

namespace skelmar {

FrameWriteOutcome WriteWholeFrame(std::span<const std::uint8_t> frame,
                                  std::chrono::milliseconds timeout,
                                  const std::atomic<bool>& cancel, const FrameWriter& write) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + timeout;
    FrameWriteOutcome outcome;
    while (outcome.written < frame.size()) {
        if (cancel.load()) {
            outcome.reason = kSendAbandoned;
            break;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            outcome.reason = kWriteTimedOut;
            break;
        }
        const serial::WriteResult result =
            write(frame.data() + outcome.written, frame.size() - outcome.written, left);
        // Never more than was asked: a driver's count is trusted only that far.
        outcome.written += std::min(result.written(), frame.size() - outcome.written);
        if (!result.ok()) {
            // A write that a stop cut short says so, not what the discard looked like.
            outcome.reason = cancel.load() ? std::string(kSendAbandoned) : result.reason();
            break;
        }
    }
    return outcome;
}

}  // namespace skelmar
