#include "app/command_thread.h"

#include <gtest/gtest.h>

#include <future>

#include <atomic>
#include <mutex>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct Journal {
    std::mutex mutex;
    std::vector<std::string> entries;
    void Add(std::string e) {
        std::lock_guard lock(mutex);
        entries.push_back(std::move(e));
    }
};

TEST(CommandThread, CommandsRunInOrderAndTicksOnlyWhenNoneWait) {
    CommandThread thread;
    Journal journal;
    std::atomic<bool> release{false};
    thread.Post([&] {
        while (!release)
            std::this_thread::sleep_for(1ms);
        journal.Add("slow");
    });
    // While the slow command runs: ticks pile up as one per timer, clicks queue in order.
    thread.PostTick(5, [&] { journal.Add("tick5 first"); });
    thread.Post([&] { journal.Add("click 1"); });
    thread.PostTick(5, [&] { journal.Add("tick5 second"); });
    thread.PostTick(1, [&] { journal.Add("tick1"); });
    thread.Post([&] { journal.Add("click 2"); });
    release = true;
    thread.WaitIdle();
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"slow", "click 1", "click 2", "tick1", "tick5 first"}));
}

TEST(CommandThread, StopDropsWhatIsWaiting) {
    CommandThread thread;
    std::atomic<int> ran{0};
    std::promise<void> started;
    thread.Post([&] {
        started.set_value();
        std::this_thread::sleep_for(20ms);
        ++ran;
    });
    thread.Post([&] { ++ran; });
    // Stop while the first command runs, however late a busy machine starts it.
    started.get_future().wait();
    thread.Stop();
    EXPECT_EQ(ran, 1);
    thread.Post([&] { ++ran; });  // ignored after Stop
    EXPECT_EQ(ran, 1);
}

}  // namespace
