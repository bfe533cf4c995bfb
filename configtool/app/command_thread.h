#pragma once

// The one thread that talks to the device. Commands (button handlers, discovery) run one at a
// time in the order they were posted, as a dialog handles its messages. Timer ticks are of
// lower priority, like timer messages: they run only when no command is waiting, and a tick of
// a kind that is already pending is dropped, so ticks never pile up behind a slow command.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

class CommandThread {
  public:
    using Job = std::function<void()>;

    CommandThread();
    ~CommandThread();
    CommandThread(const CommandThread&) = delete;
    CommandThread& operator=(const CommandThread&) = delete;

    void Post(Job command);
    // `timer` names the kind of tick (timer 1, timer 5).
    void PostTick(int timer, Job tick);
    // Runs before every command and tick, on this thread (the window's edits that take effect
    // at once are taken up here).
    void SetBeforeEach(Job before);
    // Waits until everything posted so far has run (for tests and shutdown).
    void WaitIdle();
    // The same with a limit; true when idle.
    bool WaitIdleFor(std::chrono::milliseconds timeout);
    // Drops what is waiting; the job in progress runs on.
    void Cancel();
    // Finishes the job in progress, drops what is waiting, and ends the thread.
    void Stop();

  private:
    void Run(std::stop_token stop);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> commands_;
    std::map<int, Job> ticks_;
    Job before_;
    bool running_ = false;
    bool stopped_ = false;
    std::jthread thread_;
};
