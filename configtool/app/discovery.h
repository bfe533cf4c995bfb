#pragma once

// Finding the device's speed and address with the discovery protocol: the query frame at each
// speed of the code table in turn, with the protocol's wait for each, until a device answers.
// The window's "测试波特率" and `ravelto-cli discover` both run it.

#include <cstdint>
#include <functional>
#include <string>

#include "discovery_protocol.h"

class CLink;

struct DiscoveryResult {
    enum class Outcome {
        Found,       // the port stays open at lineBaud, the link addresses the device
        NotFound,    // every speed tried, no valid reply: the port is closed
        PortFailed,  // the port could not be opened: stopped at once, `error` says why
    };
    Outcome outcome = Outcome::NotFound;
    std::uint32_t lineBaud = 0;  // the speed the port was at when the device answered
    DeviceReply reply;           // what the device said of itself
    std::string error;
    // Beside the outcome: why only one speed was tried (kServerSpeedOnly), else empty.
    std::string note;
};

// Over raw TCP the line runs at the speed set in the server, and this end cannot change it:
// discovery asks once, at that speed, and says so.
inline constexpr const char* kServerSpeedOnly =
    "原始 TCP 连接无法设定波特率，只能以服务器设定的波特率查找设备";
// What DiscoveryProgress is given for the server's own speed over raw TCP.
inline constexpr std::uint32_t kServerSpeed = 0;

// Called once the port is open at a speed, before the query goes out at it; with kServerSpeed
// when the speed is the server's.
using DiscoveryProgress = std::function<void(std::uint32_t baud)>;

// Tries the speeds on `port` at 8 data bits, no parity, one stop bit, each once (the link's
// retries do not apply). On success the link's address is the device's. A serial server on
// the network stays connected while RFC 2217 sets each speed on its line in turn; over raw TCP
// the one query goes out at the server's speed.
DiscoveryResult DiscoverDevice(CLink& link, const std::string& port,
                               const DiscoveryProgress& trying);
