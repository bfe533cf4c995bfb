#include "port_sender.h"

namespace skelmar {

PortSender::PortSender(TOrnComm& port, Done done) : port_(port), done_(std::move(done)) {}

PortSender::~PortSender() {
    Stop();
}

std::optional<PortSender::Outcome> PortSender::TakeOutcome() {
    std::optional<Outcome> outcome;
    {
        std::lock_guard lock(mutex_);
        outcome.swap(outcome_);
    }
    if (outcome && thread_.joinable())
        thread_.join();  // it has nothing left to do but return
    return outcome;
}

bool PortSender::Send(std::vector<std::uint8_t> frame) {
    if (Busy())
        return false;
    cancel_ = false;
    {
        std::lock_guard lock(mutex_);
        outcome_.reset();
    }
    // The time allowed is worked out here, on the window's thread, which owns the settings.
    const std::chrono::milliseconds timeout = port_.WriteTimeout(frame.size());
    thread_ = std::thread([this, timeout, frame = std::move(frame)]() mutable {
        Outcome outcome;
        outcome.write = port_.WriteFrame(frame, timeout, cancel_);
        outcome.end = Clock::now();
        outcome.abandoned = cancel_.load();
        outcome.frame = std::move(frame);
        {
            std::lock_guard lock(mutex_);
            outcome_ = std::move(outcome);
        }
        finished_.notify_all();
        done_();
    });
    return true;
}

void PortSender::Stop() {
    if (!thread_.joinable())
        return;
    cancel_ = true;
    // The discard ends a write that waits for the driver. A write that began just after it
    // would wait out its whole time: discard again until the thread has finished.
    std::unique_lock lock(mutex_);
    while (!outcome_) {
        lock.unlock();
        port_.DiscardOutput();
        lock.lock();
        finished_.wait_for(lock, std::chrono::milliseconds(20),
                           [this] { return outcome_.has_value(); });
    }
    lock.unlock();
    thread_.join();
}

}  // namespace skelmar
