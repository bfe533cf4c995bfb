#pragma once

// A bad line between the devices and the master: per reply, at random but the same for the
// same seed and the same order of replies, one of the things real lines do to a reply.

#include <chrono>
#include <cstdint>
#include <random>
#include <string_view>

#include "device.h"

namespace sim {

struct ChaosOptions {
    std::uint32_t seed = 1;
    double rate = 0.2;  // fraction of replies (0..1) that the line spoils
    // A delayed reply starts this long after the request: past the master's timeout.
    std::chrono::milliseconds delay{600};
    // A split reply pauses this long in the middle: longer than any frame gap.
    std::chrono::milliseconds splitGap{40};
    // The master's reply timeout: a very late reply starts 2 to 5 times this long after the
    // request, when the master has long given up and moved on.
    std::chrono::milliseconds masterTimeout{500};
    // False leaves very late replies out, and the draws then pick among the other kinds
    // exactly as they did before that kind existed (a run of an older seed repeats). A master
    // that does not hold a request while a reply of its shape is still owed takes a very late
    // reply for that request's answer.
    bool veryLate = true;

    bool operator==(const ChaosOptions&) const = default;
};

enum class ChaosKind {
    None,
    Dropped,     // the reply never arrives (the request was carried out all the same)
    Damaged,     // bits flip in one byte, so the CRC fails
    Truncated,   // the reply stops early, as when the device resets mid-frame
    Delayed,     // the reply comes after ChaosOptions::delay
    Split,       // the reply pauses for ChaosOptions::splitGap in the middle
    Stray,       // bytes of another talker follow the reply on the line
    Exception,   // the device reports a failure (04) instead of its answer
    Duplicated,  // the reply comes twice, the copy within a frame gap
    // Just before the reply, the device's answer to another master's read of another length:
    // a sound frame that only its length tells from the reply.
    Foreign,
    // The reply starts 2 to 5 times ChaosOptions::masterTimeout after the request, while the
    // device goes on hearing and answering the requests that come meanwhile (the line holds
    // the reply back: Response::heldBack).
    VeryLate,
};
inline constexpr int kChaosKinds = 10;  // the kinds after None

std::string_view ChaosKindName(ChaosKind kind);

class ChaosLine {
  public:
    explicit ChaosLine(const ChaosOptions& options);

    // Spoils the reply as the draws for this reply say; returns what was done. The same four
    // draws are taken for every reply, spoilt or not, so that a run repeats.
    ChaosKind Spoil(Response& response);
    // The same for a reply of which a kind is wanted (tests).
    static void Apply(ChaosKind kind, Response& response, const ChaosOptions& options,
                      std::uint32_t where, std::uint32_t what);

  private:
    ChaosOptions options_;
    std::mt19937 random_;
};

}  // namespace sim
