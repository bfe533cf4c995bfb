#pragma once

#include <cstdint>

// One request and its reply. The request is already in g_txBuffer. Drains the frame ring,
// writes the request, and waits up to pollLimit × pollIntervalMs for a frame, which it copies
// into g_rxBuffer. Returns the frame's length, 0 when none came in time.
std::uint16_t ExchangeFrame(std::uint16_t requestLength, std::uint16_t pollIntervalMs,
                            std::uint16_t pollLimit);

inline constexpr std::uint16_t kPollIntervalMs = 10;
inline constexpr std::uint16_t kPollLimit = 50;            // 500 ms
inline constexpr std::uint16_t kPollLimitWriteRegs = 100;  // 1 s for multi-register writes
