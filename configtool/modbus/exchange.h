#pragma once

#include <cstdint>

// One request and its reply. The request is already in g_txBuffer. Drains the frame ring,
// writes the request, and waits up to pollLimit × pollIntervalMs for a frame, which it copies
// into g_rxBuffer. Returns the frame's length, 0 when none came in time.
std::uint16_t ExchangeFrame(std::uint16_t requestLength, std::uint16_t pollIntervalMs,
                            std::uint16_t pollLimit);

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

std::uint16_t ExchangeFrame(std::uint16_t requestLength, const ExchangeTiming& timing);

inline constexpr std::uint16_t kPollIntervalMs = 10;
inline constexpr std::uint16_t kPollLimit = 50;            // 500 ms
inline constexpr std::uint16_t kPollLimitWriteRegs = 100;  // 1 s for multi-register writes
