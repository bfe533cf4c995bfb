#include "discovery.h"

#include "link/link.h"

DiscoveryResult DiscoverDevice(CLink& link, const std::string& port,
                               const DiscoveryProgress& trying) {
    DiscoveryResult result;
    for (std::uint8_t code = kFirstBaudCode; code <= kLastBaudCode; ++code) {
        const std::uint32_t baud = kBaudByCode[code];
        link.Close();
        link.Port().SetParams(port, 8, 0, 0, baud);
        if (!link.Open()) {
            result.outcome = DiscoveryResult::Outcome::PortFailed;
            result.error = link.Port().LastError();
            return result;
        }
        if (trying)
            trying(baud);

        BuildQueryFrame(link.TxBuffer());
        const std::uint16_t n = link.ExchangeOnce(
            kDiscoveryFrameLength,
            ExchangeTiming{0, kPollIntervalMs, static_cast<std::uint16_t>(WaitCount(baud))});
        if (n > 3 && ParseDeviceReply(link.RxBuffer(), n, result.reply)) {
            link.SetAddress(result.reply.address);
            result.outcome = DiscoveryResult::Outcome::Found;
            result.lineBaud = baud;
            return result;
        }
    }
    link.Close();
    result.outcome = DiscoveryResult::Outcome::NotFound;
    return result;
}
