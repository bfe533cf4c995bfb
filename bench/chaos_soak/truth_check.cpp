#include "truth_check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::uint8_t kWriteSingle = 0x06;
constexpr std::uint8_t kWriteMany = 0x10;

bool IsWrite(const std::vector<std::uint8_t>& request) {
    return request.size() > 1 && (request[1] == kWriteSingle || request[1] == kWriteMany);
}

}  // namespace

std::size_t SentRequests(const std::vector<TrafficEntry>& traffic) {
    return static_cast<std::size_t>(
        std::count_if(traffic.begin(), traffic.end(),
                      [](const TrafficEntry& e) { return e.direction == TrafficDirection::Sent; }));
}

void CheckOperation(const std::vector<TrafficEntry>& traffic,
                    const std::vector<sim::LogEntry>& deviceLog, bool showedWriteSuccess,
                    SoakFigures& figures) {
    // Write requests of this operation, and whether each got a good, honest answer.
    std::vector<std::pair<std::vector<std::uint8_t>, bool>> writes;
    auto writeOf = [&](const std::vector<std::uint8_t>& request) -> bool& {
        auto it = std::find_if(writes.begin(), writes.end(),
                               [&](const auto& w) { return w.first == request; });
        if (it == writes.end()) {
            writes.emplace_back(request, false);
            return writes.back().second;
        }
        return it->second;
    };

    std::size_t sent = 0;
    for (std::size_t i = 0; i < traffic.size(); ++i) {
        const TrafficEntry& request = traffic[i];
        if (request.direction != TrafficDirection::Sent)
            continue;
        const std::size_t index = sent++;
        ++figures.exchanges;
        // The entry that closes the request follows it at once.
        const TrafficEntry* reply = i + 1 < traffic.size() ? &traffic[i + 1] : nullptr;
        const bool taken = reply && reply->direction == TrafficDirection::Received &&
                           reply->verdict.outcome == ExchangeOutcome::Ok;
        if (!taken) {
            ++figures.failed;
            if (IsWrite(request.bytes))
                writeOf(request.bytes);
            continue;
        }
        ++figures.good;
        if (index >= deviceLog.size() || deviceLog[index].request != request.bytes) {
            ++figures.unpaired;
            ++figures.wrongValues;
            continue;
        }
        const sim::LogEntry& truth = deviceLog[index];
        const bool honest = reply->bytes == truth.answer;
        if (!honest) {
            ++figures.wrongValues;
            if (std::getenv("CHAOS_SOAK_DEBUG")) {
                std::fprintf(stderr, "wrong: sent %s got %s answer %s note %s\n",
                             HexBytes(request.bytes).c_str(), HexBytes(reply->bytes).c_str(),
                             HexBytes(truth.answer).c_str(), truth.note.c_str());
                if (index > 0)
                    std::fprintf(stderr, "  before: %s\n", deviceLog[index - 1].note.c_str());
            }
        }
        if (IsWrite(request.bytes)) {
            bool& answered = writeOf(request.bytes);
            answered = answered || honest;
        }
    }
    if (showedWriteSuccess) {
        const bool anyUnanswered =
            std::any_of(writes.begin(), writes.end(), [](const auto& w) { return !w.second; });
        if (writes.empty() || anyUnanswered)
            ++figures.falseSuccesses;
    }
}
