#include "exchange.h"

#include <chrono>
#include <vector>

#include "link/link_state.h"
#include "reply_shape.h"
#include "traffic_log.h"

std::uint16_t ExchangeFrame(std::uint16_t requestLength, std::uint16_t pollIntervalMs,
                            std::uint16_t pollLimit) {
    return ExchangeFrame(requestLength, ExchangeTiming{0, pollIntervalMs, pollLimit});
}

std::uint16_t ExchangeFrame(std::uint16_t requestLength, const ExchangeTiming& timing) {
    // A late or unsolicited frame still waiting must not pass for the answer to this request.
    if (const std::uint16_t stray = ReadRing(g_rxBuffer, kLinkBufferSize); stray != 0)
        g_trafficLog.RecordStray(std::span<const std::uint8_t>(g_rxBuffer, stray));

    std::vector<std::uint8_t> request(g_txBuffer, g_txBuffer + requestLength);
    SetReplyExpectation([request = std::move(request)](std::span<const std::uint8_t> staged) {
        return IsCompleteReply(request, staged);
    });
    const auto sentAt = std::chrono::steady_clock::now();
    g_port.Write(g_txBuffer, requestLength);

    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timing.TimeoutMs());
    const std::uint16_t n = WaitReadRing(g_rxBuffer, kLinkBufferSize, deadline);
    ClearReplyExpectation();
    g_trafficLog.RecordExchange(std::span<const std::uint8_t>(g_txBuffer, requestLength),
                                std::span<const std::uint8_t>(g_rxBuffer, n), sentAt,
                                std::chrono::steady_clock::now());
    return n;
}
