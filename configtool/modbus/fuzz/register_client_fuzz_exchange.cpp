// The link's exchange for the register client's fuzz target: no line, no waiting; the reply is
// the fuzzer's bytes, cut to the link's longest frame as the link cuts it, judged as the link
// judges it.

#include <algorithm>

#include "fuzz_reply.h"
#include "link/link.h"

namespace {

const std::uint8_t* replyData = nullptr;
std::size_t replySize = 0;

}  // namespace

void SetFuzzReply(const std::uint8_t* data, std::size_t size) {
    replyData = data;
    replySize = size;
}

ExchangeResult CLink::Exchange(std::span<const std::uint8_t> request, const ExchangeTiming&) {
    const std::size_t n = std::min(replySize, kLinkBufferSize);
    ExchangeResult result;
    result.reply.assign(replyData, replyData + n);
    const ExchangeVerdict verdict = ClassifyExchange(request, result.reply);
    result.outcome = verdict.outcome;
    result.exceptionCode = verdict.exceptionCode;
    return result;
}
