#pragma once

#include <cstdint>
#include <vector>

#include "exchange_outcome.h"

// How long an exchange may wait for its reply. The poll counts of the original exchanges are
// kept as the timeout: the reply is taken as soon as it is complete, so only the limit
// matters. A few pages wait before they first look and poll more slowly; their timing says so.
struct ExchangeTiming {
    std::uint16_t initialDelayMs = 0;
    std::uint16_t pollIntervalMs = 10;
    std::uint16_t pollLimit = 50;

    std::uint32_t TimeoutMs() const {
        return initialDelayMs + std::uint32_t{pollIntervalMs} * pollLimit;
    }
};

inline constexpr std::uint16_t kPollIntervalMs = 10;
inline constexpr std::uint16_t kPollLimit = 50;            // 500 ms
inline constexpr std::uint16_t kPollLimitWriteRegs = 100;  // 1 s for multi-register writes
inline constexpr std::uint32_t kStandardReplyTimeoutMs = kPollIntervalMs * kPollLimit;

// What became of one exchange: the judgement of the request and its reply
// (ClassifyExchange), and the reply as it came, the adapter's echo stripped; empty when none
// came. The result owns its reply, so it stays valid whatever the link does next; a copy of
// one frame is nothing beside the time the frame took on the line.
struct ExchangeResult {
    ExchangeOutcome outcome = ExchangeOutcome::NoReply;
    std::uint8_t exceptionCode = 0;  // for Exception
    std::vector<std::uint8_t> reply;

    bool operator==(const ExchangeResult&) const = default;
};
