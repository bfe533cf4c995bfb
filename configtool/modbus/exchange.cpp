#include "exchange.h"

#include <chrono>
#include <vector>

#include "link/link_state.h"
#include "reply_shape.h"

std::uint16_t ExchangeFrame(std::uint16_t requestLength, std::uint16_t pollIntervalMs,
                            std::uint16_t pollLimit) {
    return ExchangeFrame(requestLength, ExchangeTiming{0, pollIntervalMs, pollLimit});
}

std::uint16_t ExchangeFrame(std::uint16_t requestLength, const ExchangeTiming& timing) {
    // A late or unsolicited frame still waiting must not pass for the answer to this request.
    ReadRing(g_rxBuffer, kLinkBufferSize);

    std::vector<std::uint8_t> request(g_txBuffer, g_txBuffer + requestLength);
    SetReplyExpectation([request = std::move(request)](std::span<const std::uint8_t> staged) {
        return IsCompleteReply(request, staged);
    });
    g_port.Write(g_txBuffer, requestLength);

    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timing.TimeoutMs());
    const std::uint16_t n = WaitReadRing(g_rxBuffer, kLinkBufferSize, deadline);
    ClearReplyExpectation();
    return n;
}
