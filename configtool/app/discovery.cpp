#include "discovery.h"

#include <algorithm>
#include <array>

#include "link/link.h"

namespace {

// One query at the speed the line is at now; true when a device answered.
bool Query(CLink& link, std::uint32_t waitBaud, DiscoveryResult& result) {
    std::array<std::uint8_t, kDiscoveryFrameLength> query{};
    BuildQueryFrame(query.data());
    const std::vector<std::uint8_t> reply =
        link.ExchangeOnce(query, ExchangeTiming{0, kPollIntervalMs,
                                                static_cast<std::uint16_t>(WaitCount(waitBaud))})
            .reply;
    if (reply.size() > 3 &&
        ParseDeviceReply(reply.data(), static_cast<std::uint16_t>(reply.size()), result.reply)) {
        link.SetAddress(result.reply.address);
        result.outcome = DiscoveryResult::Outcome::Found;
        return true;
    }
    return false;
}

// A speed the link can take without a new connection: a serial server on the network sets
// its line when told (RFC 2217), and reconnecting for every speed would only cost time.
bool SetSpeedOnOpenServer(CLink& link, const std::string& port, std::uint32_t baud) {
    CSerialPort& p = link.Port();
    if (!link.IsOpen() || !p.OnNetwork() || p.PortName() != port)
        return false;
    p.SetParams(port, 8, 0, 0, baud);
    return p.ApplySettings();
}

}  // namespace

DiscoveryResult DiscoverDevice(CLink& link, const std::string& port,
                               const DiscoveryProgress& trying) {
    DiscoveryResult result;
    link.Close();
    for (std::uint8_t code = kFirstBaudCode; code <= kLastBaudCode; ++code) {
        const std::uint32_t baud = kBaudByCode[code];
        if (!SetSpeedOnOpenServer(link, port, baud)) {
            link.Close();
            link.Port().SetParams(port, 8, 0, 0, baud);
            if (!link.Open()) {
                result.outcome = DiscoveryResult::Outcome::PortFailed;
                result.error = link.Port().LastError();
                return result;
            }
        }
        if (link.Port().LineFixed()) {
            // The server's speed is not known here: wait as long as the slowest one needs.
            result.note = kServerSpeedOnly;
            if (trying)
                trying(kServerSpeed);
            const std::uint32_t slowest =
                *std::min_element(std::begin(kBaudByCode) + kFirstBaudCode, std::end(kBaudByCode));
            if (Query(link, slowest, result)) {
                result.lineBaud = result.reply.baud;
                link.Port().SetParams(port, 8, 0, 0, result.lineBaud);
                return result;
            }
            break;
        }
        if (trying)
            trying(baud);
        if (Query(link, baud, result)) {
            result.lineBaud = baud;
            return result;
        }
    }
    link.Close();
    result.outcome = DiscoveryResult::Outcome::NotFound;
    return result;
}
