// The link's exchange for the register client's fuzz target: no line, no waiting; the reply is
// the fuzzer's bytes, cut to the receive buffer as the link cuts it.

#include <algorithm>
#include <cstring>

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

std::uint16_t CLink::Exchange(std::uint16_t, const ExchangeTiming&) {
    const std::size_t n = std::min(replySize, kLinkBufferSize);
    if (n != 0)
        std::memcpy(rx_.data(), replyData, n);
    return static_cast<std::uint16_t>(n);
}

std::uint16_t CLink::Exchange(std::uint16_t requestLength, std::uint16_t, std::uint16_t) {
    return Exchange(requestLength, ExchangeTiming{});
}
