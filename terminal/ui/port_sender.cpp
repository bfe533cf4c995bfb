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
        done_();
    });
    return true;
}

void PortSender::Stop() {
    if (!thread_.joinable())
        return;
    cancel_ = true;
    port_.DiscardOutput();
    thread_.join();
}

}  // namespace skelmar
