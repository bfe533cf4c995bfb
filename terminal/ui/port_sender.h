#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "frame_outcome.h"
#include "port/orn_comm.h"

namespace skelmar {

// Sends one frame at a time on a thread of its own, so that the window stays live for the
// whole line time of a long frame at a low baud rate (4096 bytes at 1200 baud: 34 s).
class PortSender {
  public:
    using Clock = std::chrono::steady_clock;
    // abandoned: Stop was called while it was in flight.
    using Outcome = FrameOutcome;
    // Called on the sending thread when the frame is done; it must only tell the window's
    // thread, which then takes the outcome.
    using Done = std::function<void()>;

    PortSender(TOrnComm& port, Done done);
    ~PortSender();
    PortSender(const PortSender&) = delete;
    PortSender& operator=(const PortSender&) = delete;

    // True from Send until TakeOutcome: a frame is in flight or its outcome not yet taken.
    bool Busy() const { return thread_.joinable(); }
    // Starts sending the frame; false (and nothing sent) while Busy.
    bool Send(std::vector<std::uint8_t> frame);
    // The outcome of the frame once it is done (taken once), and the thread taken back.
    std::optional<Outcome> TakeOutcome();
    // Abandons a frame in flight (what the driver holds is discarded) and waits for the thread;
    // its outcome is then there to take at once, so that what went out is told before
    // whatever follows the stop. Call before closing or reopening the port.
    void Stop();

  private:
    TOrnComm& port_;
    Done done_;
    std::thread thread_;
    std::atomic<bool> cancel_{false};
    std::mutex mutex_;
    std::condition_variable finished_;  // the outcome is there
    std::optional<Outcome> outcome_;
};

}  // namespace skelmar
