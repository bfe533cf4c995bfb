#include "port_receiver.h"

namespace skelmar {

PortReceiver::PortReceiver(TOrnComm& port, Notify notify)
    : port_(port), notify_(std::move(notify)) {}

PortReceiver::~PortReceiver() {
    Stop();
}

void PortReceiver::Start() {
    Stop();
    {
        std::lock_guard lock(mutex_);
        stop_ = false;
        armed_ = true;
    }
    failed_ = false;
    thread_ = std::thread([this] { Run(); });
}

void PortReceiver::Stop() {
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    port_.Interrupt();
    thread_.join();
}

void PortReceiver::Rearm() {
    {
        std::lock_guard lock(mutex_);
        armed_ = true;
    }
    wake_.notify_all();
}

PortReceiver::Clock::time_point PortReceiver::ArrivalTime() const {
    return Clock::time_point(Clock::duration(arrival_.load()));
}

void PortReceiver::Run() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return armed_ || stop_; });
            if (stop_)
                return;
        }
        const serial::WaitResult result = port_.WaitReadable(std::chrono::microseconds(-1));
        {
            std::lock_guard lock(mutex_);
            if (stop_)
                return;
            if (result == serial::WaitResult::Readable)
                armed_ = false;
        }
        if (result == serial::WaitResult::Readable) {
            arrival_.store(Clock::now().time_since_epoch().count());
            notify_();
        } else if (result == serial::WaitResult::Error) {
            // The device went away (adapter unplugged, peer closed): nothing more will come,
            // and waiting again would only spin. The window hears of it once and closes.
            failed_ = true;
            notify_();
            return;
        }
    }
}

}  // namespace skelmar
