// The link's exchange for the page fuzz target: no port, no thread, no waiting. Each request is
// answered from the fuzzer's bytes: a reply of the right shape with any values in it, a
// refusal, silence, a reply of the right kind but the wrong length, or any bytes at all.

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "fuzz_line.h"
#include "link/crc16.h"
#include "link/link.h"

namespace {

constexpr std::uint8_t kReadHolding = 0x03;
constexpr std::uint8_t kWriteSingle = 0x06;
constexpr std::uint8_t kWriteMultiple = 0x10;

FuzzStream* line = nullptr;
std::size_t exchanges = 0;

std::vector<std::uint8_t> WithCrc(std::vector<std::uint8_t> frame) {
    frame.resize(frame.size() + 2);
    AppendCrc16(frame.data(), static_cast<std::uint16_t>(frame.size() - 2));
    return frame;
}

// The reply a device that understood the request would send, with `words` words of values
// taken from the stream for a read.
std::vector<std::uint8_t> ShapedReply(std::span<const std::uint8_t> request, int wordChange,
                                      FuzzStream& stream) {
    if (request.size() < 8)
        return {};
    switch (request[1]) {
        case kReadHolding: {
            const int asked = request[4] << 8 | request[5];
            const int words = std::clamp(asked + wordChange, 0, 125);
            std::vector<std::uint8_t> frame{request[0], kReadHolding,
                                            static_cast<std::uint8_t>(2 * words)};
            for (int i = 0; i < 2 * words; ++i)
                frame.push_back(stream.Next());
            return WithCrc(std::move(frame));
        }
        case kWriteSingle:
            return std::vector<std::uint8_t>(request.begin(), request.begin() + 8);
        case kWriteMultiple:
            return WithCrc(std::vector<std::uint8_t>(request.begin(), request.begin() + 6));
        default:
            return {};
    }
}

std::vector<std::uint8_t> Reply(std::span<const std::uint8_t> request, FuzzStream& stream) {
    if (stream.Empty() || request.size() < 2)
        return {};
    const std::uint8_t kind = stream.Next();
    switch (kind % 8) {
        case 4:  // a refusal with any code
            return WithCrc(
                {request[0], static_cast<std::uint8_t>(request[1] | 0x80), stream.Next()});
        case 5:  // silence
            return {};
        case 6: {  // any bytes
            std::vector<std::uint8_t> bytes(stream.Next());
            for (std::uint8_t& b : bytes)
                b = stream.Next();
            return bytes;
        }
        case 7:  // the right kind, with a few words more or fewer than asked
            return ShapedReply(request, static_cast<std::int8_t>(stream.Next()) % 4, stream);
        default:
            return ShapedReply(request, 0, stream);
    }
}

}  // namespace

void SetFuzzLine(FuzzStream* stream) {
    line = stream;
}

std::size_t TakeExchangeCount() {
    return std::exchange(exchanges, 0);
}

ExchangeResult CLink::Exchange(std::span<const std::uint8_t> request, const ExchangeTiming&) {
    ++exchanges;
    ExchangeResult result;
    if (line == nullptr)
        return result;
    result.reply = Reply(request, *line);
    result.reply.resize(std::min(result.reply.size(), kLinkBufferSize));
    const ExchangeVerdict verdict = ClassifyExchange(request, result.reply);
    result.outcome = verdict.outcome;
    result.exceptionCode = verdict.exceptionCode;
    return result;
}

ExchangeResult CLink::ExchangeOnce(std::span<const std::uint8_t> request,
                                   const ExchangeTiming& timing) {
    return Exchange(request, timing);
}
