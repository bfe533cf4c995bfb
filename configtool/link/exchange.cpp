// The exchange of one request and its reply on a link: echo, late replies, retries.

#include <algorithm>
#include <cstring>
#include <vector>

#include "exchange_outcome.h"
#include "link.h"
#include "reply_shape.h"

namespace {

constexpr std::uint8_t kWriteSingle = 0x06;

bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// Whether a request that went this way leaves its answer possibly still on its way.
bool LeavesTheLineUnsettled(ExchangeOutcome outcome) {
    switch (outcome) {
        case ExchangeOutcome::Ok:
        case ExchangeOutcome::Exception:
        case ExchangeOutcome::EchoError:
            return false;
        case ExchangeOutcome::NoReply:
        case ExchangeOutcome::CrcError:
        case ExchangeOutcome::Invalid:
            return true;
    }
    return true;
}

// How long `characters` take on the line at `baudRate`, at 10 bits each (no parity, one stop
// bit: the least any setting takes).
std::chrono::microseconds LineTime(std::uint16_t characters, std::uint32_t baudRate) {
    if (baudRate == 0)
        return std::chrono::microseconds(0);
    return std::chrono::microseconds(std::uint64_t{characters} * 10'000'000U / baudRate);
}

// A device refused or answered: trying again cannot change that.
bool WorthRetrying(ExchangeOutcome outcome) {
    return outcome == ExchangeOutcome::NoReply || outcome == ExchangeOutcome::CrcError ||
           outcome == ExchangeOutcome::Invalid;
}

}  // namespace

std::uint16_t CLink::Exchange(std::uint16_t requestLength, std::uint16_t pollIntervalMs,
                              std::uint16_t pollLimit) {
    return Exchange(requestLength, ExchangeTiming{0, pollIntervalMs, pollLimit});
}

std::uint16_t CLink::Exchange(std::uint16_t requestLength, const ExchangeTiming& timing) {
    const unsigned retries = Options().retries;
    std::uint16_t n = 0;
    for (unsigned attempt = 0; attempt <= retries; ++attempt) {
        n = Attempt(requestLength, timing);
        const ExchangeVerdict verdict =
            ClassifyExchange(std::span<const std::uint8_t>(tx_.data(), requestLength),
                             std::span<const std::uint8_t>(rx_.data(), n));
        if (!WorthRetrying(verdict.outcome))
            break;
    }
    return n;
}

std::uint16_t CLink::ExchangeOnce(std::uint16_t requestLength, const ExchangeTiming& timing) {
    return Attempt(requestLength, timing);
}

std::uint16_t CLink::Attempt(std::uint16_t requestLength, const ExchangeTiming& timing) {
    SettleAfterFailure();
    WaitForQuietLine();
    // A late or unsolicited frame still waiting must not pass for the answer to this request.
    DiscardFrames(false);

    const std::vector<std::uint8_t> request(tx_.data(), tx_.data() + requestLength);
    const bool echo = echoFiltered_;
    const auto sentAt = Clock::now();
    // No device can begin its reply before it has heard the whole request, which takes at
    // least 10 bits a character at the line's speed. Bytes that began to come in earlier are
    // another frame already on its way: a reply sent twice, another talker. Delivery delays
    // (USB adapters) only make bytes seem later, so a reply is never taken for early.
    const auto notBefore = sentAt + LineTime(requestLength, port_.BaudRate());
    SetReplyExpectation([request, echo, notBefore](std::span<const std::uint8_t> staged,
                                                   Clock::time_point firstByteAt) {
        // With an echoing adapter the reply follows the request's own bytes, which come back
        // as they leave: what follows them came after the request.
        const bool echoFirst = StartsWith(staged, request);
        if (echo && staged.size() > request.size() && echoFirst)
            staged = staged.subspan(request.size());
        if (!IsCompleteReply(request, staged))
            return StagedReply::Incomplete;
        return echoFirst || firstByteAt >= notBefore ? StagedReply::Complete : StagedReply::Early;
    });
    port_.Write(tx_.data(), requestLength);

    const auto deadline = sentAt + ReplyTimeout(timing);
    std::uint16_t n = 0;
    bool echoTaken = false;  // the request comes back once at most
    for (;;) {
        n = WaitReadRing(rx_.data(), kLinkBufferSize, deadline);
        if (n == 0 || echoTaken)
            break;
        const std::uint16_t reply = StripEcho(requestLength, n);
        echoTaken = reply != n;
        n = reply;
        if (n != 0)
            break;  // the echo alone: the reply is still to come
    }
    ClearReplyExpectation();
    const auto endedAt = Clock::now();
    const std::span<const std::uint8_t> sent(tx_.data(), requestLength);
    const std::span<const std::uint8_t> reply(rx_.data(), n);
    traffic_.RecordExchange(sent, reply, sentAt, endedAt);
    unsettled_ = LeavesTheLineUnsettled(ClassifyExchange(sent, reply).outcome);
    if (unsettled_) {
        failedAt_ = endedAt;
        failedTimeout_ = ReplyTimeout(timing);
    }
    return n;
}

std::uint16_t CLink::StripEcho(std::uint16_t requestLength, std::uint16_t n) {
    const std::span<const std::uint8_t> request(tx_.data(), requestLength);
    const std::span<const std::uint8_t> frame(rx_.data(), n);
    if (!StartsWith(frame, request))
        return n;
    const std::span<const std::uint8_t> rest = frame.subspan(requestLength);
    // A write of one register is answered with its own bytes: a copy of it alone is the
    // echo only on a port known to echo. Anything else that repeats the request is an echo,
    // and shows that the adapter echoes.
    const bool writeSingle = requestLength > 1 && request[1] == kWriteSingle;
    if (rest.empty()) {
        if (writeSingle && !echoFiltered_)
            return n;
        echoFiltered_ = true;
        return 0;
    }
    if (!echoFiltered_ && !IsCompleteReply(request, rest))
        return n;  // a reply with bytes after it, not an echo
    echoFiltered_ = true;
    std::memmove(rx_.data(), rx_.data() + requestLength, rest.size());
    return static_cast<std::uint16_t>(rest.size());
}

void CLink::DiscardFrames(bool late) {
    std::array<std::uint8_t, kLinkBufferSize> bytes;
    while (const std::uint16_t n = ReadRing(bytes.data(), kLinkBufferSize)) {
        const std::span<const std::uint8_t> frame(bytes.data(), n);
        if (late)
            traffic_.RecordLate(frame);
        else
            traffic_.RecordStray(frame);
    }
}

void CLink::WaitForQuietLine() {
    if (stagedCount_ == 0)
        return;
    // Bytes are coming in that no request asked for: the rest of a reply that was complete
    // without them (a device or repeater that sends its reply twice), or another talker. A
    // request now would meet them on the line and could take them for its answer: wait until
    // they end and the receive thread has made a frame of them, and discard it as late. A
    // line that never falls quiet holds the request up no longer than three frame silences.
    const auto hardEnd = Clock::now() + 3 * kFrameSilence;
    {
        std::unique_lock lock(frameMutex_);
        frameArrived_.wait_until(lock, hardEnd, [this] { return stagedCount_ == 0; });
    }
    DiscardFrames(true);
}

void CLink::SettleAfterFailure() {
    if (!unsettled_)
        return;
    unsettled_ = false;
    // After no reply, the answer may still be on its way: give it the reply timeout to come.
    // After a damaged or unexpected frame, the real reply may follow it. Either way the line
    // must then have been quiet for a frame gap; what comes meanwhile is late and discarded.
    // A line that never falls quiet (another master) holds the next request up no longer
    // than twice the timeout.
    const auto timeout = failedTimeout_;
    const auto hardEnd = failedAt_ + 2 * timeout;
    for (;;) {
        DiscardFrames(true);
        const auto now = Clock::now();
        const Clock::time_point lastByte{Clock::duration(lastByteAt_.load())};
        const bool answered = lastByte > failedAt_;
        const auto quietAt = std::max(lastByte + kFrameSilence, failedAt_ + kFrameSilence);
        const auto settledAt = answered ? quietAt : std::max(quietAt, failedAt_ + timeout);
        if (now >= hardEnd || (now >= settledAt && stagedCount_ == 0))
            break;
        std::unique_lock lock(frameMutex_);
        frameArrived_.wait_until(lock, std::min(hardEnd, std::max(settledAt, now + kFrameSilence)),
                                 [this] { return frameRing_.Count() != 0; });
    }
    DiscardFrames(true);
}
