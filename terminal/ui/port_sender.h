#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "port/orn_comm.h"

namespace skelmar {

// Sends one frame at a time on a thread of its own, so that the window stays live for the
// whole line time of a long frame at a low baud rate (4096 bytes at 1200 baud: 34 s).
class PortSender {
  public:
    using Clock = std::chrono::steady_clock;
    struct Outcome {
        std::vector<std::uint8_t> frame;
        TOrnComm::WriteOutcome write;
        Clock::time_point end;   // when the last byte had left the port
        bool abandoned = false;  // Stop was called while it was in flight
    };
    // Called on the sending thread when the frame is done; it must only hand the outcome over
    // to the window's thread, which then calls Finish.
    using Done = std::function<void(Outcome)>;

    PortSender(TOrnComm& port, Done done);
    ~PortSender();
    PortSender(const PortSender&) = delete;
    PortSender& operator=(const PortSender&) = delete;

    // True from Send until Finish: a frame is in flight or its outcome not yet taken.
    bool Busy() const { return thread_.joinable(); }
    // Starts sending the frame; false (and nothing sent) while Busy.
    bool Send(std::vector<std::uint8_t> frame);
    // Takes back the thread of a frame whose outcome has arrived.
    void Finish();
    // Abandons a frame in flight (what the driver holds is discarded) and waits for the thread.
    // Call before closing or reopening the port.
    void Stop();

  private:
    TOrnComm& port_;
    Done done_;
    std::thread thread_;
    std::atomic<bool> cancel_{false};
};

}  // namespace skelmar
