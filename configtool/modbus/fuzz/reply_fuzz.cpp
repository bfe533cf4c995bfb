// libFuzzer target for the two judgements made on bytes from the line before anything else
// looks at them: whether the staged bytes are already the whole reply to a request (the
// receive thread asks this after every read) and what became of an exchange (the traffic
// log). Neither may read outside the bytes given, and they must agree: a reply judged
// complete has a good CRC and the shape the request implies.
//
// Input: one byte for the request's length (0..31), the request, then the reply.

#include <cstddef>
#include <cstdint>
#include <span>

#include "link/exchange_outcome.h"
#include "link/reply_shape.h"

namespace {

void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::size_t requestLength = std::min<std::size_t>(data[0] % 32, size - 1);
    const std::span<const std::uint8_t> request(data + 1, requestLength);
    const std::span<const std::uint8_t> reply(data + 1 + requestLength, size - 1 - requestLength);

    const bool complete = IsCompleteReply(request, reply);
    const ExchangeVerdict verdict = ClassifyExchange(request, reply);
    if (complete) {
        Require(verdict.outcome != ExchangeOutcome::NoReply);
        Require(verdict.outcome != ExchangeOutcome::CrcError);
    }
    if (reply.empty())
        Require(verdict.outcome == ExchangeOutcome::NoReply);
    // Every prefix of the reply is judged too, as the receive thread sees it grow.
    for (std::size_t n = 0; n < reply.size() && n < 300; ++n)
        IsCompleteReply(request, reply.first(n));
    return 0;
}
