#include "traffic_log.h"

#include <algorithm>

namespace {

void Count(LinkCounters& c, const ExchangeVerdict& verdict) {
    ++c.requests;
    switch (verdict.outcome) {
        case ExchangeOutcome::Ok:
            ++c.good;
            break;
        case ExchangeOutcome::NoReply:
            ++c.noReply;
            break;
        case ExchangeOutcome::CrcError:
        case ExchangeOutcome::EchoError:
            ++c.checkErrors;
            break;
        case ExchangeOutcome::Exception:
            ++c.exceptions;
            break;
        case ExchangeOutcome::Invalid:
            ++c.invalid;
            break;
    }
    // Any reply, even a broken one, shows that something answers on the line.
    c.silentInARow = verdict.outcome == ExchangeOutcome::NoReply ? c.silentInARow + 1 : 0;
}

}  // namespace

void TrafficLog::RecordExchange(std::span<const std::uint8_t> request,
                                std::span<const std::uint8_t> reply, Clock::time_point sentAt,
                                Clock::time_point endedAt) {
    // Wall-clock times for the display, built outside the lock.
    const auto wallNow = std::chrono::system_clock::now();
    const auto steadyNow = Clock::now();
    auto wall = [&](Clock::time_point t) {
        return wallNow -
               std::chrono::duration_cast<std::chrono::system_clock::duration>(steadyNow - t);
    };
    const ExchangeVerdict verdict = ClassifyExchange(request, reply);

    TrafficEntry sent;
    sent.time = wall(sentAt);
    sent.direction = TrafficDirection::Sent;
    sent.bytes.assign(request.begin(), request.end());
    sent.verdict = verdict;
    TrafficEntry answer;
    answer.time = wall(endedAt);
    answer.direction = reply.empty() ? TrafficDirection::Silence : TrafficDirection::Received;
    answer.bytes.assign(reply.begin(), reply.end());
    answer.verdict = verdict;
    answer.elapsedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(endedAt - sentAt).count();

    std::lock_guard lock(mutex_);
    Count(counters_, verdict);
    AppendLocked(std::move(sent));
    AppendLocked(std::move(answer));
}

void TrafficLog::RecordStray(std::span<const std::uint8_t> bytes) {
    RecordUnasked(TrafficDirection::Stray, bytes);
}

void TrafficLog::RecordLate(std::span<const std::uint8_t> bytes) {
    RecordUnasked(TrafficDirection::Late, bytes);
}

void TrafficLog::RecordEvent(std::string text) {
    TrafficEntry entry;
    entry.time = std::chrono::system_clock::now();
    entry.direction = TrafficDirection::Event;
    entry.note = std::move(text);
    std::lock_guard lock(mutex_);
    AppendLocked(std::move(entry));
}

void TrafficLog::RecordUnasked(TrafficDirection direction, std::span<const std::uint8_t> bytes) {
    TrafficEntry entry;
    entry.time = std::chrono::system_clock::now();
    entry.direction = direction;
    entry.bytes.assign(bytes.begin(), bytes.end());
    entry.verdict = {ExchangeOutcome::Invalid, 0};
    std::lock_guard lock(mutex_);
    AppendLocked(std::move(entry));
}

void TrafficLog::AppendLocked(TrafficEntry entry) {
    entry.sequence = nextSequence_++;
    if (capacity_ == 0)
        return;
    if (entries_.size() >= capacity_)
        entries_.pop_front();
    entries_.push_back(std::move(entry));
}

std::vector<TrafficEntry> TrafficLog::EntriesAfter(std::uint64_t sequence,
                                                   std::size_t limit) const {
    std::lock_guard lock(mutex_);
    // Sequences are consecutive within the deque, so the first newer entry is found by index.
    std::size_t first = 0;
    if (!entries_.empty() && sequence >= entries_.front().sequence)
        first = static_cast<std::size_t>(sequence - entries_.front().sequence + 1);
    first = std::min(first, entries_.size());
    if (entries_.size() - first > limit)
        first = entries_.size() - limit;
    return std::vector<TrafficEntry>(entries_.begin() + static_cast<std::ptrdiff_t>(first),
                                     entries_.end());
}

void TrafficLog::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

LinkCounters TrafficLog::Counters() const {
    std::lock_guard lock(mutex_);
    return counters_;
}

void TrafficLog::ResetCounters() {
    std::lock_guard lock(mutex_);
    counters_ = {};
}

std::string HexBytes(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 3);
    for (std::uint8_t b : bytes) {
        if (!text.empty())
            text += ' ';
        text += kDigits[b >> 4];
        text += kDigits[b & 0x0F];
    }
    return text;
}

std::string FormatTrafficLine(const TrafficEntry& entry, std::string_view clock,
                              const i18n::TextTranslator& words) {
    const auto word = [&words](const std::string& w) { return i18n::Translated(words, w); };
    std::string line(clock);
    switch (entry.direction) {
        case TrafficDirection::Sent:
            return line + "  " + word("发") + "  " + HexBytes(entry.bytes);
        case TrafficDirection::Received:
            line += "  " + word("收") + "  " + HexBytes(entry.bytes) + "  " +
                    word(OutcomeText(entry.verdict));
            break;
        case TrafficDirection::Silence:
            line += "  --  " + word(OutcomeText(entry.verdict));
            break;
        case TrafficDirection::Stray:
            return line + "  " + word("收") + "  " + HexBytes(entry.bytes) + "  " +
                   word("多余数据");
        case TrafficDirection::Late:
            return line + "  " + word("收") + "  " + HexBytes(entry.bytes) + "  " + word("迟到");
        case TrafficDirection::Event:
            return line + "  ==  " + word(entry.note);
    }
    if (entry.elapsedMs >= 0)
        line += "  (" + std::to_string(entry.elapsedMs) + " ms)";
    return line;
}
