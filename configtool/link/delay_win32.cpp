// Precise sleeps on Windows: a high-resolution waitable timer per thread.

#include <windows.h>

#include <thread>

#include "delay.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

// Sleep and ordinary timers wake on the system tick, 15.6 ms unless some program asked for
// less; a high-resolution timer (Windows 10 1803 on) wakes within a fraction of a
// millisecond. One per thread, made on its first sleep; null where the system has none.
class ThreadTimer {
  public:
    ThreadTimer()
        : handle_(::CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                           TIMER_ALL_ACCESS)) {}
    ~ThreadTimer() {
        if (handle_ != nullptr)
            ::CloseHandle(handle_);
    }
    ThreadTimer(const ThreadTimer&) = delete;
    ThreadTimer& operator=(const ThreadTimer&) = delete;
    HANDLE Handle() const { return handle_; }

  private:
    HANDLE handle_;
};

}  // namespace

void SleepUntil(std::chrono::steady_clock::time_point until) {
    thread_local ThreadTimer timer;
    for (;;) {
        const auto left = until - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero())
            return;
        // Relative due times are negative, in units of 100 ns; rounded up, so never early.
        const auto ticks =
            std::chrono::ceil<std::chrono::duration<LONGLONG, std::ratio<1, 10'000'000>>>(left);
        LARGE_INTEGER due;
        due.QuadPart = -ticks.count();
        if (timer.Handle() == nullptr ||
            !::SetWaitableTimer(timer.Handle(), &due, 0, nullptr, nullptr, FALSE) ||
            ::WaitForSingleObject(timer.Handle(), INFINITE) != WAIT_OBJECT_0) {
            std::this_thread::sleep_until(until);
            return;
        }
    }
}
