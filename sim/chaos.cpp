#include "chaos.h"

#include <algorithm>
#include <string>

#include "crc16.h"

namespace sim {

std::string_view ChaosKindName(ChaosKind kind) {
    switch (kind) {
        case ChaosKind::None:
            return "none";
        case ChaosKind::Dropped:
            return "dropped";
        case ChaosKind::Damaged:
            return "damaged";
        case ChaosKind::Truncated:
            return "truncated";
        case ChaosKind::Delayed:
            return "delayed";
        case ChaosKind::Split:
            return "split";
        case ChaosKind::Stray:
            return "stray bytes";
        case ChaosKind::Exception:
            return "exception";
        case ChaosKind::Duplicated:
            return "duplicated";
        case ChaosKind::Foreign:
            return "another master's frame";
        case ChaosKind::VeryLate:
            return "very late";
    }
    return "none";
}

ChaosLine::ChaosLine(const ChaosOptions& options)
    // Its own stream, apart from the drift and the noise.
    : options_(options), random_(options.seed ^ 0x63686173U) {}

// mt19937's output is fixed by the standard, its distributions are not: plain arithmetic.
ChaosKind ChaosLine::Spoil(Response& response) {
    const auto hit = static_cast<std::uint32_t>(random_());
    const auto kind = static_cast<std::uint32_t>(random_());
    const auto where = static_cast<std::uint32_t>(random_());
    const auto what = static_cast<std::uint32_t>(random_());
    if (response.bytes.empty() || static_cast<double>(hit) >= options_.rate * 4294967296.0)
        return ChaosKind::None;
    // VeryLate is the last kind.
    const auto kinds =
        static_cast<std::uint32_t>(options_.veryLate ? kChaosKinds : kChaosKinds - 1);
    const auto chosen = static_cast<ChaosKind>(1 + kind % kinds);
    Apply(chosen, response, options_, where, what);
    response.note += ", chaos: ";
    response.note += ChaosKindName(chosen);
    if (chosen == ChaosKind::VeryLate) {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(response.turnaround).count();
        response.note += " (" + std::to_string(ms) + " ms)";
    }
    return chosen;
}

void ChaosLine::Apply(ChaosKind kind, Response& response, const ChaosOptions& options,
                      std::uint32_t where, std::uint32_t what) {
    std::vector<std::uint8_t>& bytes = response.bytes;
    const std::size_t frameLength = bytes.size() - response.trailingGarbage;
    if (frameLength == 0)
        return;
    switch (kind) {
        case ChaosKind::None:
            break;
        case ChaosKind::Dropped:
            bytes.clear();
            response.splitAt = 0;
            response.trailingGarbage = 0;
            break;
        case ChaosKind::Damaged:
            // At most 8 bits in one byte: a burst a CRC-16 always detects.
            bytes[where % frameLength] ^= static_cast<std::uint8_t>(1 + what % 255);
            break;
        case ChaosKind::Truncated:
            if (frameLength < 2)
                break;
            bytes.resize(1 + where % (frameLength - 1));
            response.splitAt = std::min(response.splitAt, bytes.size() - 1);
            response.trailingGarbage = 0;
            break;
        case ChaosKind::Delayed:
            response.turnaround = options.delay;
            break;
        case ChaosKind::Split:
            if (frameLength > 1) {
                response.splitAt = 1 + where % (frameLength - 1);
                response.splitGap = options.splitGap;
            }
            break;
        case ChaosKind::Stray: {
            const std::size_t count = 1 + where % 8;
            for (std::size_t i = 0; i < count; ++i)
                bytes.push_back(static_cast<std::uint8_t>((what >> (8 * (i % 4))) ^ (i * 37)));
            response.trailingGarbage += count;
            break;
        }
        case ChaosKind::Exception: {
            if (frameLength < 2)
                break;
            std::vector<std::uint8_t> refusal{bytes[0], static_cast<std::uint8_t>(bytes[1] | 0x80),
                                              0x04};
            AppendCrc(refusal);
            bytes = std::move(refusal);
            response.splitAt = 0;
            response.trailingGarbage = 0;
            break;
        }
        case ChaosKind::Duplicated: {
            // The copy follows within a frame gap, as a repeater that sends a frame again
            // would. Later than that it would be indistinguishable from the answer to the
            // master's next request of the same shape, for any master.
            const std::vector<std::uint8_t> frame(bytes.begin(),
                                                  bytes.begin() + static_cast<long>(frameLength));
            bytes.resize(frameLength);
            bytes.insert(bytes.end(), frame.begin(), frame.end());
            response.splitAt = 0;
            response.trailingGarbage = frameLength;
            break;
        }
        case ChaosKind::Foreign: {
            // A read of one register more than this reply carries; after a reply that is no
            // read, of one input register (function 04), which no read of holding registers
            // takes for its own.
            constexpr std::uint8_t kReadHolding = 0x03;
            const bool read = frameLength > 2 && bytes[1] == kReadHolding && bytes[2] < 250;
            const std::uint8_t count = read ? static_cast<std::uint8_t>(bytes[2] + 2) : 2;
            std::vector<std::uint8_t> other{bytes[0], read ? kReadHolding : std::uint8_t{0x04},
                                            count};
            for (std::uint8_t i = 0; i < count; ++i)
                other.push_back(static_cast<std::uint8_t>((what >> (8 * (i % 4))) ^ i));
            AppendCrc(other);
            bytes.insert(bytes.begin(), other.begin(), other.end());
            if (response.splitAt != 0)
                response.splitAt += other.size();
            break;
        }
        case ChaosKind::VeryLate: {
            // Anywhere from 2 to 5 timeouts, to the millisecond: a master that gave up and asked
            // again, or asked something else, is then well into a later exchange.
            const auto timeout = static_cast<std::uint64_t>(options.masterTimeout.count());
            const std::uint64_t late = 2 * timeout + what % (3 * timeout + 1);
            response.turnaround = std::chrono::milliseconds(static_cast<std::int64_t>(late));
            response.heldBack = true;
            break;
        }
    }
}

}  // namespace sim
