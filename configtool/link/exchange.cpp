// The exchange of one request and its reply on a link: echo, late replies, retries.

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "delay.h"
#include "exchange_outcome.h"
#include "link.h"
#include "reply_shape.h"

namespace {

constexpr std::uint8_t kWriteSingle = 0x06;
// The last of the silence before a request is spun, not slept: even with the least timer
// slack a sleeping thread wakes tens of microseconds late on a busy machine, a per cent of a
// round trip at 115200 baud. At most this much of one core per request, none while idle.
constexpr std::chrono::microseconds kSilenceSpin{100};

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

// How long `characters` take on the line at `baudRate`, at `bits` each.
std::chrono::microseconds LineTime(std::uint32_t characters, std::uint32_t baudRate,
                                   std::uint32_t bits) {
    if (baudRate == 0)
        return std::chrono::microseconds(0);
    return std::chrono::microseconds(std::uint64_t{characters} * bits * 1'000'000U / baudRate);
}

// A device refused or answered: trying again cannot change that.
bool WorthRetrying(ExchangeOutcome outcome) {
    return outcome == ExchangeOutcome::NoReply || outcome == ExchangeOutcome::CrcError ||
           outcome == ExchangeOutcome::Invalid;
}

}  // namespace

ExchangeResult CLink::Exchange(std::span<const std::uint8_t> request,
                               const ExchangeTiming& timing) {
    const unsigned retries = Options().retries;
    ExchangeResult result;
    for (unsigned attempt = 0; attempt <= retries; ++attempt) {
        result = Attempt(request, timing, false);
        if (!WorthRetrying(result.outcome))
            break;
    }
    return result;
}

ExchangeResult CLink::ExchangeOnce(std::span<const std::uint8_t> request,
                                   const ExchangeTiming& timing) {
    return Attempt(request, timing, true);
}

ExchangeResult CLink::Attempt(std::span<const std::uint8_t> request, const ExchangeTiming& timing,
                              bool ownWaits) {
    SettleAfterFailure();
    SettleOwedReplies(request);
    WaitForQuietLine();
    if (!ownWaits)
        KeepSilenceBeforeRequest();
    // A late or unsolicited frame still waiting must not pass for the answer to this request.
    DiscardFrames(false);

    const bool echo = echoFiltered_;
    const auto sentAt = Clock::now();
    const auto requestLength = static_cast<std::uint32_t>(request.size());
    // No device can begin its reply before it has heard the whole request. On a port seen to
    // deliver at its baud rate, a reply that begins sooner, not behind the echo, is another
    // frame already on its way (a reply sent twice, another talker). A port faster than its
    // baud (USB devices, virtual COM ports, bridges) delivers true replies that soon: there
    // only the silence before the request keeps such frames off it.
    const auto notBefore =
        sentAt + LineTime(requestLength, port_.BaudRate(), port_.CharacterBits());
    const bool judgePace = paceSeen_ && !fasterThanBaud_;
    // The receive thread judges with its own copy: the caller's request is only lent.
    SetReplyExpectation(
        [expected = std::vector<std::uint8_t>(request.begin(), request.end()), echo, notBefore,
         judgePace](std::span<const std::uint8_t> staged, Clock::time_point firstByteAt) {
            // With an echoing adapter the reply follows the request's own bytes, which come back
            // as they leave: what follows them came after the request.
            const bool echoFirst = StartsWith(staged, expected);
            if (echo && staged.size() > expected.size() && echoFirst)
                staged = staged.subspan(expected.size());
            if (!IsCompleteReply(expected, staged))
                return StagedReply::Incomplete;
            const bool early = judgePace && !echoFirst && firstByteAt < notBefore;
            return early ? StagedReply::Early : StagedReply::Complete;
        });
    const unsigned earlyDropsBefore = earlyDrops_;
    replyBeganAt_ = 0;
    port_.Write(request.data(), requestLength);
    lastSentEnd_ = notBefore;

    const auto deadline = sentAt + ReplyTimeout(timing);
    std::uint16_t n = 0;
    bool echoTaken = false;  // the request comes back once at most
    for (;;) {
        n = WaitReadRing(rx_.data(), kLinkBufferSize, deadline);
        if (n == 0)
            break;
        if (!echoTaken) {
            const std::uint16_t reply = StripEcho(request, n);
            echoTaken = reply != n;
            n = reply;
            if (n == 0)
                continue;  // the echo alone: the reply is still to come
        }
        // The late answer to an earlier request, told from this one's by its shape: it is
        // discarded and this reply still awaited.
        const std::span<const std::uint8_t> frame(rx_.data(), n);
        if (!IsCompleteReply(request, frame) && TakeLateReply(frame)) {
            n = 0;
            continue;
        }
        break;
    }
    ClearReplyExpectation();
    const auto endedAt = Clock::now();
    const std::span<const std::uint8_t> reply(rx_.data(), n);
    traffic_.RecordExchange(request, reply, sentAt, endedAt);
    if (n != 0)
        owed_.Heard(reply[0]);
    const ExchangeVerdict verdict = ClassifyExchange(request, reply);
    LearnPace(verdict.outcome, notBefore, earlyDrops_ != earlyDropsBefore, echoTaken);
    // No reply in time: it may still come, late, and look like the next of its shape. A
    // damaged or unexpected frame: the real reply may follow it on the line.
    if (verdict.outcome == ExchangeOutcome::NoReply)
        owed_.Owe(request, sentAt, ReplyTimeout(timing));
    unsettled_ = LeavesTheLineUnsettled(verdict.outcome);
    if (unsettled_)
        failedAt_ = endedAt;
    return {verdict.outcome, verdict.exceptionCode,
            std::vector<std::uint8_t>(reply.begin(), reply.end())};
}

std::uint16_t CLink::StripEcho(std::span<const std::uint8_t> request, std::uint16_t n) {
    const std::span<const std::uint8_t> frame(rx_.data(), n);
    if (!StartsWith(frame, request))
        return n;
    const std::span<const std::uint8_t> rest = frame.subspan(request.size());
    // A write of one register is answered with its own bytes: a copy of it alone is the
    // echo only on a port known to echo. Anything else that repeats the request is an echo,
    // and shows that the adapter echoes.
    const bool writeSingle = request.size() > 1 && request[1] == kWriteSingle;
    if (rest.empty()) {
        if (writeSingle && !echoFiltered_)
            return n;
        echoFiltered_ = true;
        return 0;
    }
    if (!echoFiltered_ && !IsCompleteReply(request, rest))
        return n;  // a reply with bytes after it, not an echo
    echoFiltered_ = true;
    std::memmove(rx_.data(), rx_.data() + request.size(), rest.size());
    return static_cast<std::uint16_t>(rest.size());
}

void CLink::DiscardFrames(bool late) {
    std::array<std::uint8_t, kLinkBufferSize> bytes;
    while (const std::uint16_t n = ReadRing(bytes.data(), kLinkBufferSize)) {
        const std::span<const std::uint8_t> frame(bytes.data(), n);
        if (TakeLateReply(frame))
            continue;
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
    // After a damaged or unexpected frame the real reply may follow it: the line must have
    // been quiet for a frame gap after whatever came; what comes meanwhile is late and
    // discarded. A line that never falls quiet (another master) holds the next request up
    // no longer than a standard reply timeout.
    const auto hardEnd = failedAt_ + std::chrono::milliseconds(kStandardReplyTimeoutMs);
    for (;;) {
        DiscardFrames(true);
        const auto now = Clock::now();
        const Clock::time_point lastByte{Clock::duration(lastByteAt_.load())};
        const auto settledAt = std::max(lastByte, failedAt_) + kFrameSilence;
        if (now >= hardEnd || (now >= settledAt && stagedCount_ == 0))
            break;
        std::unique_lock lock(frameMutex_);
        frameArrived_.wait_until(lock, std::min(hardEnd, std::max(settledAt, now + kFrameSilence)),
                                 [this] { return frameRing_.Count() != 0; });
    }
    DiscardFrames(true);
}

void CLink::SettleOwedReplies(std::span<const std::uint8_t> request) {
    // A reply owed to an earlier request of the same shape would answer this one: wait until
    // it has come (then it is discarded) or is no longer expected.
    for (;;) {
        DiscardFrames(false);
        const std::optional<Clock::time_point> until = owed_.HoldUntil(request, Clock::now());
        if (!until)
            return;
        std::unique_lock lock(frameMutex_);
        frameArrived_.wait_until(lock, *until, [this] { return frameRing_.Count() != 0; });
    }
}

std::chrono::microseconds CLink::SilenceBeforeRequest() const {
    // Modbus RTU frames stand 3.5 characters apart; above 19200 baud a fixed 1.75 ms.
    const std::uint32_t baud = port_.BaudRate();
    const std::chrono::microseconds frameSpace = baud > 19200 || baud == 0
                                                     ? std::chrono::microseconds(1750)
                                                     : LineTime(7, baud, port_.CharacterBits()) / 2;
    return frameSpace + Options().frameGap;
}

void CLink::KeepSilenceBeforeRequest() {
    const auto silence = SilenceBeforeRequest();
    // A line that never falls quiet (another master, a babbling device) holds the request up
    // no longer than three frame silences beyond the silence itself.
    const auto hardEnd = Clock::now() + silence + 3 * kFrameSilence;
    for (;;) {
        const Clock::time_point lastByte{Clock::duration(lastByteAt_.load())};
        const auto quietAt = std::min(std::max(lastByte, lastSentEnd_) + silence, hardEnd);
        if (Clock::now() < quietAt) {
            SleepThenSpinUntil(quietAt, kSilenceSpin);
            continue;  // bytes may have come meanwhile
        }
        if (stagedCount_ == 0 || Clock::now() >= hardEnd)
            return;
        WaitForQuietLine();
    }
}

void CLink::LearnPace(ExchangeOutcome outcome, Clock::time_point notBefore, bool droppedEarly,
                      bool behindEcho) {
    if (port_.OnNetwork())
        return;
    // A reply dropped as early and none after it: that was the reply, on a port faster than
    // its baud after all.
    if (droppedEarly && outcome == ExchangeOutcome::NoReply) {
        fasterThanBaud_ = true;
        return;
    }
    const Clock::rep began = replyBeganAt_;
    if (outcome != ExchangeOutcome::Ok || began == 0 || behindEcho)
        return;  // no reply, or one behind an echo, says nothing of the pace
    if (Clock::time_point(Clock::duration(began)) >= notBefore)
        paceSeen_ = true;
    else
        fasterThanBaud_ = true;
}

bool CLink::TakeLateReply(std::span<const std::uint8_t> frame) {
    const std::uint8_t address = frame[0];
    const auto before = owed_.LatestSeen(address);
    if (!owed_.Pay(frame, Clock::now()))
        return false;
    traffic_.RecordLate(frame);
    const auto latest = owed_.LatestSeen(address);
    if (latest > before) {
        traffic_.RecordEvent("地址 " + std::to_string(address) + " 的回复在请求后 " +
                             std::to_string(latest.count()) + " ms 才到，晚于超时：请加大超时");
    }
    return true;
}
