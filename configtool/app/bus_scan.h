#pragma once

// Who is on the bus: every address in a range is asked for one register at the link's speed.
// A device that answers, with its value or with a Modbus exception, is there; silence, a
// damaged reply or one from another address is not an answer from that address.

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

class CLink;

inline constexpr int kScanFirstAddress = 1;
inline constexpr int kScanLastAddress = 247;

struct ScanStep {
    int address = 0;  // the address just asked
    int done = 0;     // addresses asked so far
    int total = 0;
    bool present = false;
};

// Asks from..to (clamped to 1..255) on an open link, calling `step` after each address, until
// done or `stop` is set. The link's address is what it was before. Returns the addresses that
// answered, in order.
std::vector<std::uint8_t> ScanBus(CLink& link, int from, int to,
                                  const std::function<void(const ScanStep&)>& step,
                                  const std::atomic<bool>& stop);
