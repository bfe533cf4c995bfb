#pragma once

// Holds what the link made of a run of exchanges against what the simulated device really did.

#include <cstdint>
#include <vector>

#include "link/traffic_log.h"
#include "simulator.h"

struct SoakFigures {
    std::uint64_t exchanges = 0;
    std::uint64_t good = 0;    // replies the link took as the answer
    std::uint64_t failed = 0;  // no reply, damaged, refused, invalid
    // A reply taken as good that is not the device's answer to that very request.
    std::uint64_t wrongValues = 0;
    // "写入成功" shown while a write of that operation got no good answer, or was refused.
    std::uint64_t falseSuccesses = 0;
    std::uint64_t unpaired = 0;  // requests the device's log and the link's log disagree on
    // Pages whose visit ended early because their buttons no longer sent anything.
    std::uint64_t silentPages = 0;
};

// One page operation: the link's traffic and the device's log since both were cleared, the
// n-th request sent being the n-th frame the device received. Adds to `figures`.
void CheckOperation(const std::vector<TrafficEntry>& traffic,
                    const std::vector<sim::LogEntry>& deviceLog, bool showedWriteSuccess,
                    SoakFigures& figures);

// How many requests the link sent in `traffic`.
std::size_t SentRequests(const std::vector<TrafficEntry>& traffic);
