#pragma once

// The status bar under the pages: which port at which speed, which device, and how the
// requests since the port was opened went. When the device has stopped answering, or the
// port has gone away, it says so plainly.

#include <cstdint>
#include <string>

#include "link/traffic_log.h"

// Requests in a row without any reply before the bar says the device does not answer.
inline constexpr std::uint64_t kSilentRequestsForAlert = 3;

struct LinkState {
    std::string port;
    std::uint32_t baudRate = 0;
    bool open = false;
    bool lost = false;          // the device went away while open
    int address = 0;            // 0 while no device has been found
    bool echoFiltered = false;  // the adapter echoes, and the link strips the echo
    bool network = false;       // the port is a serial server on the network
    bool lineFixed = false;     // a raw TCP server: the speed is the server's
    LinkCounters counters;
};

struct LinkStatusView {
    std::string summary;  // port, speed, address, counters
    std::string alert;    // empty while all is well

    bool operator==(const LinkStatusView&) const = default;
};

LinkStatusView DescribeLink(const LinkState& state);

inline constexpr const char* kNoResponseAlert = "设备无响应：请检查接线，或点击“测试波特率”";
