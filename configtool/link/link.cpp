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
    if (port_.IsOpen())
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
    paceSeen_ = false;
    fasterThanBaud_ = false;
    owed_.Clear();
    // Frames published before the close answer nothing that will be asked on it.
    std::array<std::uint8_t, kLinkBufferSize> old;
    while (const std::uint16_t n = ReadRing(old.data(), kLinkBufferSize))
        traffic_.RecordStray(std::span<const std::uint8_t>(old.data(), n));
    const bool wasLost = port_.IsLost();
    const bool network = port_.OnNetwork();
    const std::string name = (network ? "" : "串口 ") + port_.PortName();
    if (port_.Open()) {
        const std::string opened = wasLost ? " 已重新连接，" : network ? " 已连接，" : " 已打开，";
        traffic_.RecordEvent(name + opened +
                             (port_.LineFixed() ? "线路参数由服务器设定" : LineText(port_)));
        return true;
    }
    // A lost port is tried again on every tick until it is back: only the loss is logged.
    if (!wasLost)
        traffic_.RecordEvent(port_.LastError());
    return false;
}

void CLink::Close() {
    const bool wasOpen = port_.IsOpen();
    port_.Close();
    if (wasOpen) {
        traffic_.RecordEvent(port_.OnNetwork() ? port_.PortName() + " 已断开连接"
                                               : "串口 " + port_.PortName() + " 已关闭");
    }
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
    options_.networkAllowance =
        std::clamp(options.networkAllowance, std::chrono::milliseconds(0), kMaxNetworkAllowance);
    options_.frameGap = std::clamp(options.frameGap, std::chrono::milliseconds(0), kMaxFrameGap);
}

std::chrono::milliseconds CLink::ReplyTimeout(const ExchangeTiming& timing) const {
    const std::chrono::milliseconds own(timing.TimeoutMs());
    const LinkOptions options = Options();
    const std::chrono::milliseconds network =
        port_.OnNetwork() ? options.networkAllowance : std::chrono::milliseconds(0);
    // A timeout chosen by the user stands for the standard one; an exchange with a time of
    // its own (a block write, a calibration) keeps it when that is longer.
    if (options.replyTimeout.count() == kStandardReplyTimeoutMs)
        return own + network;
    if (timing.TimeoutMs() == kStandardReplyTimeoutMs)
        return options.replyTimeout + network;
    return std::max(own, options.replyTimeout) + network;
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
                replyBeganAt_ = stagingSince_.time_since_epoch().count();
                PublishStagedFrame(static_cast<std::uint16_t>(end - start));
                stagingSince_ = chunkAt;
                return;
            case StagedReply::Early:
                // Another frame of the same shape that was already on its way, most often a
                // reply sent twice: it must not answer the request in flight.
                for (std::uint16_t i = start; i < end; ++i)
                    stagingRing_.Pop();
                stagedCount_ = stagingRing_.Count();
                ++earlyDrops_;
                traffic_.RecordLate(
                    std::span<const std::uint8_t>(staged.data() + start, end - start));
                start = end;
                stagingSince_ = chunkAt;
                break;
        }
    }
}

void CLink::DropStaged() {
    const std::uint16_t n = stagingRing_.Count();
    if (n == 0)
        return;
    std::vector<std::uint8_t> bytes(n);
    for (std::uint8_t& b : bytes)
        b = stagingRing_.Pop();
    stagedCount_ = 0;
    traffic_.RecordStray(bytes);
    traffic_.RecordEvent("串口关闭时未成帧的 " + std::to_string(n) + " 字节已丢弃");
}

bool CLink::ExpectingReply() {
    std::lock_guard lock(expectationMutex_);
    return static_cast<bool>(expectation_);
}

bool CLink::TakeReplyFromStaged() {
    const std::uint16_t n = stagingRing_.Count();
    if (n < 2 || n > kLongestStaged)
        return false;
    std::array<std::uint8_t, kLongestStaged> staged;
    for (std::uint16_t i = 0; i < n; ++i)
        staged[i] = stagingRing_.Peek(i);
    std::uint16_t start = 0;
    std::uint16_t length = 0;
    {
        std::lock_guard lock(expectationMutex_);
        if (!expectation_)
            return false;
        // The shape test looks at the first bytes before it computes a CRC, so trying every
        // start and length costs little at the sizes a reply has.
        for (start = 0; start < n && length == 0; ++start) {
            for (std::uint16_t l = 1; start + l <= n; ++l) {
                if (expectation_(std::span<const std::uint8_t>(staged.data() + start, l),
                                 kArrivalUnknown) == StagedReply::Complete) {
                    length = l;
                    break;
                }
            }
        }
        --start;
    }
    if (length == 0)
        return false;
    if (start > 0) {
        traffic_.RecordStray(std::span<const std::uint8_t>(staged.data(), start));
        for (std::uint16_t i = 0; i < start; ++i)
            stagingRing_.Pop();
    }
    PublishStagedFrame(length);
    return true;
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
    // Over a network the server and TCP merge and split the line's bytes as they please: a
    // silence inside a reply means nothing there, and a reply may share a segment with what
    // follows it. The reply in flight then ends by its shape alone.
    bool network = port_.OnNetwork();

    while (!stop.stop_requested()) {
        // Bytes staged when the port closed belong to the line as it was: a reopened port
        // starts clean, as its system buffers do (purged on open), also when this thread was
        // held up for as long as the port was closed and so never saw it shut.
        if (!port_.IsOpen() || port_.OpenCount() != openCount) {
            DropStaged();
            collecting = false;
            openCount = port_.OpenCount();
            network = port_.OnNetwork();
            if (!port_.IsOpen())
                port_.WaitUntilOpen(std::chrono::milliseconds(500));
            continue;
        }
        std::chrono::microseconds timeout(-1);  // nothing staged: wait for the first byte
        if (collecting) {
            timeout = std::chrono::duration_cast<std::chrono::microseconds>(
                lastByte + kFrameSilence - Clock::now());
            if (timeout.count() <= 0) {
                if (network && ExpectingReply()) {
                    // The rest of the reply is still on its way; the exchange's own timeout
                    // ends the wait.
                    lastByte = Clock::now();
                    continue;
                }
                PublishStagedFrame();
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
                // Reopened between the check above and this read: these bytes are the new
                // line's, and what was staged before is not.
                if (port_.OpenCount() != openCount) {
                    DropStaged();
                    openCount = port_.OpenCount();
                }
                const std::uint16_t before = stagingRing_.Count();
                lastByte = StageBytes(chunk.data(), n);
                if (network)
                    TakeReplyFromStaged();
                else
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
