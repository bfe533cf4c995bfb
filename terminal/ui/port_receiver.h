#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "port/orn_comm.h"

namespace skelmar {

// Waits for received bytes on a thread of its own and tells the window, which then reads
// them on its own thread. The window never polls: an idle line costs nothing.
//
// After each notice the waiting pauses until the window calls Rearm, having read everything
// that was queued; so one arrival gives one notice, however long the window takes.
class PortReceiver {
  public:
    using Clock = std::chrono::steady_clock;
    // Called on the receiving thread; it must only hand the news over to the window's thread.
    using Notify = std::function<void()>;

    PortReceiver(TOrnComm& port, Notify notify);
    ~PortReceiver();
    PortReceiver(const PortReceiver&) = delete;
    PortReceiver& operator=(const PortReceiver&) = delete;

    // Start after the port is open; Stop before it is closed or reopened.
    void Start();
    void Stop();
    bool Running() const { return thread_.joinable(); }
    void Rearm();
    // When the bytes of the latest notice were seen arriving.
    Clock::time_point ArrivalTime() const;
    // True after the device reported an error instead of data (the line is gone); the
    // waiting has ended with one last notice, so that the window closes the port.
    bool DeviceFailed() const { return failed_.load(); }

  private:
    void Run();

    TOrnComm& port_;
    Notify notify_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool armed_ = true;
    bool stop_ = false;
    std::atomic<Clock::rep> arrival_{0};
    std::atomic<bool> failed_{false};
};

}  // namespace skelmar
