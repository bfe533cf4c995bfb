#include "owed_replies.h"

#include <algorithm>

#include "reply_shape.h"

namespace {

constexpr std::uint8_t kBroadcast = 0;
constexpr std::uint8_t kLastAddress = 247;
constexpr std::uint8_t kReadHolding = 0x03;
// A bound on what is remembered: a bus that owes more than this is answering nothing.
constexpr std::size_t kMostOwed = 64;

bool OwesAReply(std::span<const std::uint8_t> request) {
    return request.size() >= 4 && request[0] != kBroadcast && request[0] <= kLastAddress;
}

}  // namespace

bool RepliesLookAlike(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    if (a.size() < 2 || b.size() < 2 || a[0] != b[0] || a[1] != b[1])
        return false;
    return a[1] != kReadHolding || ReadByteCount(a) == ReadByteCount(b);
}

void OwedReplies::Owe(std::span<const std::uint8_t> request, Clock::time_point sentAt,
                      std::chrono::milliseconds timeout) {
    if (!OwesAReply(request))
        return;
    const Device& device = devices_[request[0]];
    std::chrono::milliseconds owedFor = 2 * timeout;
    if (device.unansweredInARow < kSilentAfter)
        owedFor = std::min(std::max(kOwedTimeouts * timeout, 2 * device.latestReply), kLongestOwed);
    if (owed_.size() == kMostOwed)
        owed_.erase(owed_.begin());
    owed_.push_back(Owed{{request.begin(), request.end()}, sentAt, sentAt + owedFor});
}

bool OwedReplies::Pay(std::span<const std::uint8_t> frame, Clock::time_point arrivedAt) {
    // The oldest owed reply it answers: a device answers in the order it was asked.
    const auto paid = std::find_if(owed_.begin(), owed_.end(), [&](const Owed& o) {
        return IsCompleteReply(o.request, frame);
    });
    if (paid == owed_.end())
        return false;
    Device& device = devices_[frame[0]];
    device.latestReply = std::max(
        device.latestReply, std::chrono::ceil<std::chrono::milliseconds>(arrivedAt - paid->sentAt));
    device.unansweredInARow = 0;
    owed_.erase(paid);
    return true;
}

void OwedReplies::Heard(std::uint8_t address) {
    devices_[address].unansweredInARow = 0;
}

bool OwedReplies::IsOwed(std::span<const std::uint8_t> frame) const {
    return std::any_of(owed_.begin(), owed_.end(),
                       [&](const Owed& o) { return IsCompleteReply(o.request, frame); });
}

std::optional<OwedReplies::Clock::time_point> OwedReplies::HoldUntil(
    std::span<const std::uint8_t> request, Clock::time_point now) {
    Expire(now);
    std::optional<Clock::time_point> until;
    for (const Owed& o : owed_) {
        if (RepliesLookAlike(o.request, request))
            until = std::max(until.value_or(o.until), o.until);
    }
    return until;
}

void OwedReplies::Expire(Clock::time_point now) {
    std::erase_if(owed_, [&](const Owed& o) {
        if (o.until > now)
            return false;
        Device& device = devices_[o.request[0]];
        device.unansweredInARow = std::min(device.unansweredInARow + 1, kSilentAfter);
        return true;
    });
}

void OwedReplies::Clear() {
    owed_.clear();
    devices_ = {};
}
