#pragma once

// The traffic of the link as the user can look at it: every frame sent and received with
// the time it went, and what became of each request. Bounded, so that a day of live refresh
// keeps only the most recent frames. Each link records its exchanges into its own; the window
// reads it on its own timer, so recording costs an exchange a copy and a short lock.

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exchange_outcome.h"
#include "i18n/text_translator.h"

enum class TrafficDirection {
    Sent,
    Received,
    Silence,  // no reply came: the entry that closes the request
    Stray,    // bytes that came when no request was waiting for them
    Late,     // bytes discarded after a failed request, while the line fell quiet
    Event,    // the port itself: opened (at which speed), lost, reopened, closed
};

struct TrafficEntry {
    std::uint64_t sequence = 0;  // 1, 2, 3… in the order recorded; never reused
    std::chrono::system_clock::time_point time;
    TrafficDirection direction = TrafficDirection::Sent;
    std::vector<std::uint8_t> bytes;
    ExchangeVerdict verdict;      // of the request the frame belongs to
    std::int64_t elapsedMs = -1;  // for a reply or silence: time since the request went out
    std::string note;             // an event's text
};

// Counters since the port was opened.
struct LinkCounters {
    std::uint64_t requests = 0;
    std::uint64_t good = 0;
    std::uint64_t noReply = 0;
    std::uint64_t checkErrors = 0;  // CRC and echo errors
    std::uint64_t exceptions = 0;
    std::uint64_t invalid = 0;
    // Requests in a row, up to the latest, that got no reply at all.
    std::uint64_t silentInARow = 0;

    bool operator==(const LinkCounters&) const = default;
};

class TrafficLog {
  public:
    static constexpr std::size_t kDefaultCapacity = 10000;

    explicit TrafficLog(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

    using Clock = std::chrono::steady_clock;
    // One request and its reply (empty when none came). The times are those of the exchange.
    void RecordExchange(std::span<const std::uint8_t> request, std::span<const std::uint8_t> reply,
                        Clock::time_point sentAt, Clock::time_point endedAt);
    // Bytes that were waiting when a request was about to go out: a late reply or noise.
    void RecordStray(std::span<const std::uint8_t> bytes);
    // Bytes that came after a request went wrong, before the next one: its late reply.
    void RecordLate(std::span<const std::uint8_t> bytes);
    // Something that happened to the port, as a line of its own ("串口 COM3 已打开，9600 8N1").
    void RecordEvent(std::string text);

    // Entries recorded after `sequence`, oldest first, at most `limit` of the newest of them.
    std::vector<TrafficEntry> EntriesAfter(std::uint64_t sequence, std::size_t limit) const;
    std::vector<TrafficEntry> Entries() const { return EntriesAfter(0, capacity_); }
    // Drops the entries (the counters stay).
    void Clear();

    LinkCounters Counters() const;
    // The port was opened: counting starts again.
    void ResetCounters();

  private:
    void AppendLocked(TrafficEntry entry);
    void RecordUnasked(TrafficDirection direction, std::span<const std::uint8_t> bytes);

    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::deque<TrafficEntry> entries_;
    std::uint64_t nextSequence_ = 1;
    LinkCounters counters_;
};

// One line of the log as shown and saved: "12:03:04.123  发  01 03 00 01 00 01 D5 CA",
// "12:03:04.160  收  01 03 02 00 EB F8 0B  正常  (37 ms)", "12:03:05.000  ==  串口 COM3 已断开".
// `clock` is the entry's time of day as the caller formats it in local time. The line's words
// ("发", "收", the outcome, what happened to the port) go through `words`, the language the
// caller shows them in; none keeps the Chinese. Frames and times are never words.
std::string FormatTrafficLine(const TrafficEntry& entry, std::string_view clock,
                              const i18n::TextTranslator& words = {});
// "01 03 00 01"
std::string HexBytes(std::span<const std::uint8_t> bytes);
