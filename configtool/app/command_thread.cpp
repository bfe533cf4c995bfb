#include "command_thread.h"

CommandThread::CommandThread() : thread_([this](std::stop_token s) { Run(s); }) {}

CommandThread::~CommandThread() {
    Stop();
}

void CommandThread::Post(Job command) {
    {
        std::lock_guard lock(mutex_);
        if (stopped_)
            return;
        commands_.push_back(std::move(command));
    }
    changed_.notify_all();
}

void CommandThread::PostTick(int timer, Job tick) {
    {
        std::lock_guard lock(mutex_);
        if (stopped_ || ticks_.count(timer) != 0)
            return;
        ticks_[timer] = std::move(tick);
    }
    changed_.notify_all();
}

void CommandThread::SetBeforeEach(Job before) {
    std::lock_guard lock(mutex_);
    before_ = std::move(before);
}

void CommandThread::WaitIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(
        lock, [this] { return stopped_ || (commands_.empty() && ticks_.empty() && !running_); });
}

bool CommandThread::WaitIdleFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] {
        return stopped_ || (commands_.empty() && ticks_.empty() && !running_);
    });
}

void CommandThread::Cancel() {
    {
        std::lock_guard lock(mutex_);
        commands_.clear();
        ticks_.clear();
    }
    changed_.notify_all();
}

void CommandThread::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        commands_.clear();
        ticks_.clear();
    }
    changed_.notify_all();
    if (thread_.joinable()) {
        thread_.request_stop();
        thread_.join();
    }
}

void CommandThread::Run(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] {
            return stopped_ || stop.stop_requested() || !commands_.empty() || !ticks_.empty();
        });
        if (stopped_ || stop.stop_requested())
            return;
        Job job;
        if (!commands_.empty()) {
            job = std::move(commands_.front());
            commands_.pop_front();
        } else {
            auto first = ticks_.begin();
            job = std::move(first->second);
            ticks_.erase(first);
        }
        running_ = true;
        Job before = before_;
        lock.unlock();
        if (before)
            before();
        job();
        lock.lock();
        running_ = false;
        changed_.notify_all();
    }
}
