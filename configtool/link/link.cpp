#include "link.h"

#include <algorithm>

namespace {

// The longest reply an expectation needs to look at: an echo of the longest request the
// program sends and a full Modbus RTU frame after it.
constexpr std::uint16_t kLongestStaged = 512;

// "9600 8N1", as the log names the line an open port runs at.
std::string LineText(const CSerialPort& port) {
    static constexpr char kParity[] = "NOEMS";
    const char parity = port.Parity() < 5 ? kParity[port.Parity()] : '?';
    const char* stop = port.StopBits() == 1 ? "1.5" : port.StopBits() == 2 ? "2" : "1";
    return std::to_string(port.BaudRate()) + " 8" + parity + stop;
}

}  // namespace

CLink::CLink() = default;

CLink::~CLink() {
    StopReceiving();
    if (port_.IsOpen)
        port_.Close();
}

bool CLink::Open() {
    {
        std::lock_guard lock(threadMutex_);
        if (!receiveThread_.joinable())
            receiveThread_ = std::jthread([this](std::stop_token stop) { ReceiveLoop(stop); });
    }
    echoFiltered_ = false;
    unsettled_ = false;
    const bool wasLost = port_.IsLost();
    const std::string name = "串口 " + port_.PortName();
    if (port_.Open()) {
        traffic_.RecordEvent(name + (wasLost ? " 已重新连接，" : " 已打开，") + LineText(port_));
        return true;
    }
    // A lost port is tried again on every tick until it is back: only the loss is logged.
    if (!wasLost)
        traffic_.RecordEvent(port_.LastError());
    return false;
}

void CLink::Close() {
    const bool wasOpen = port_.IsOpen != 0;
    port_.Close();
    if (wasOpen)
        traffic_.RecordEvent("串口 " + port_.PortName() + " 已关闭");
}

void CLink::StopReceiving() {
    std::lock_guard lock(threadMutex_);
    if (!receiveThread_.joinable())
        return;
    receiveThread_.request_stop();
    port_.WakeReader();
    receiveThread_.join();
    receiveThread_ = std::jthread();
}

LinkOptions CLink::Options() const {
    std::lock_guard lock(optionsMutex_);
    return options_;
}

void CLink::SetOptions(const LinkOptions& options) {
    std::lock_guard lock(optionsMutex_);
    options_ = options;
    options_.replyTimeout = std::clamp(options.replyTimeout, kMinReplyTimeout, kMaxReplyTimeout);
    options_.retries = std::min(options.retries, kMaxRetries);
}

std::chrono::milliseconds CLink::ReplyTimeout(const ExchangeTiming& timing) const {
    const std::chrono::milliseconds own(timing.TimeoutMs());
    const std::chrono::milliseconds chosen = Options().replyTimeout;
    // A timeout chosen by the user stands for the standard one; an exchange with a time of
    // its own (a block write, a calibration) keeps it when that is longer.
    if (chosen.count() == kStandardReplyTimeoutMs)
        return own;
    if (timing.TimeoutMs() == kStandardReplyTimeoutMs)
        return chosen;
    return std::max(own, chosen);
}

std::uint16_t CLink::ReadRing(std::uint8_t* buffer, std::uint16_t maxBytes) {
    std::lock_guard lock(frameMutex_);
    const std::uint16_t n = std::min(frameRing_.Count(), maxBytes);
    for (std::uint16_t i = 0; i < n; ++i)
        buffer[i] = frameRing_.Pop();
    return n;
}

std::uint16_t CLink::WaitReadRing(std::uint8_t* buffer, std::uint16_t maxBytes,
                                  Clock::time_point deadline) {
    {
        std::unique_lock lock(frameMutex_);
        frameArrived_.wait_until(lock, deadline, [this] { return frameRing_.Count() != 0; });
    }
    return ReadRing(buffer, maxBytes);
}

std::uint16_t CLink::FrameBytes() {
    std::lock_guard lock(frameMutex_);
    return frameRing_.Count();
}

void CLink::PublishStagedFrame(std::uint16_t count) {
    {
        std::lock_guard lock(frameMutex_);
        for (std::uint16_t i = 0; i < count && stagingRing_.Count() != 0; ++i)
            frameRing_.Push(stagingRing_.Pop());
        stagedCount_ = stagingRing_.Count();
    }
    frameArrived_.notify_all();
}

void CLink::SetReplyExpectation(ReplyComplete isComplete) {
    std::lock_guard lock(expectationMutex_);
    expectation_ = std::move(isComplete);
}

void CLink::CheckStagedReply(std::uint16_t before, Clock::time_point chunkAt) {
    const std::uint16_t n = stagingRing_.Count();
    if (n == 0 || n > kLongestStaged)
        return;
    std::array<std::uint8_t, kLongestStaged> staged;
    for (std::uint16_t i = 0; i < n; ++i)
        staged[i] = stagingRing_.Peek(i);
    auto judge = [&](std::uint16_t from, std::uint16_t to) {
        std::lock_guard lock(expectationMutex_);
        if (!expectation_)
            return StagedReply::Incomplete;
        return expectation_(std::span<const std::uint8_t>(staged.data() + from, to - from),
                            stagingSince_);
    };
    // A chunk may carry what follows the reply too (a reply sent twice, stray bytes): the
    // reply ends wherever the expectation first sees it whole, and the rest stays staged. The
    // ends up to `before` were judged with the chunks before.
    std::uint16_t start = 0;  // bytes ahead of it were dropped
    for (std::uint16_t end = before + 1; end <= n; ++end) {
        switch (judge(start, end)) {
            case StagedReply::Incomplete:
                break;
            case StagedReply::Complete:
                PublishStagedFrame(static_cast<std::uint16_t>(end - start));
                stagingSince_ = chunkAt;
                return;
            case StagedReply::Early:
                // Another frame of the same shape that was already on its way, most often a
                // reply sent twice: it must not answer the request in flight.
                for (std::uint16_t i = start; i < end; ++i)
                    stagingRing_.Pop();
                stagedCount_ = stagingRing_.Count();
                traffic_.RecordLate(
                    std::span<const std::uint8_t>(staged.data() + start, end - start));
                start = end;
                stagingSince_ = chunkAt;
                break;
        }
    }
}

CLink::Clock::time_point CLink::StageBytes(const std::uint8_t* bytes, std::uint32_t n) {
    const auto now = Clock::now();
    if (stagingRing_.Count() == 0)
        stagingSince_ = now;
    for (std::uint32_t i = 0; i < n; ++i)
        stagingRing_.Push(bytes[i]);
    stagedCount_ = stagingRing_.Count();
    lastByteAt_ = now.time_since_epoch().count();
    return now;
}

void CLink::ReceiveLoop(std::stop_token stop) {
    std::array<std::uint8_t, 256> chunk;
    bool collecting = false;  // bytes staged, waiting for silence
    Clock::time_point lastByte;
    unsigned openCount = port_.OpenCount();

    while (!stop.stop_requested()) {
        // Bytes staged when the port closed stay staged and lead the next frame, also when
        // this thread was held up for as long as the port was closed and so never saw it shut.
        if (!port_.IsOpen || port_.OpenCount() != openCount) {
            collecting = false;
            openCount = port_.OpenCount();
            if (!port_.IsOpen)
                port_.WaitUntilOpen(std::chrono::milliseconds(500));
            continue;
        }
        std::chrono::microseconds timeout(-1);  // nothing staged: wait for the first byte
        if (collecting) {
            timeout = std::chrono::duration_cast<std::chrono::microseconds>(
                lastByte + kFrameSilence - Clock::now());
            if (timeout.count() <= 0) {
                PublishStagedFrame(stagingRing_.Count());
                collecting = false;
                continue;
            }
        }
        switch (port_.WaitForInput(timeout)) {
            case serial::WaitResult::Readable: {
                const std::uint32_t n = port_.Read(chunk.data(), chunk.size());
                if (n == 0) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    break;
                }
                const std::uint16_t before = stagingRing_.Count();
                lastByte = StageBytes(chunk.data(), n);
                CheckStagedReply(before, lastByte);
                collecting = stagingRing_.Count() != 0;
                break;
            }
            case serial::WaitResult::Timeout:
            case serial::WaitResult::Interrupted:
                break;
            case serial::WaitResult::Error:
                // The device went away (adapter unplugged): the port has closed it and counts
                // it as lost; the loop now waits until the port is opened again.
                if (port_.IsLost())
                    traffic_.RecordEvent(port_.LastError());
                break;
        }
    }
}
