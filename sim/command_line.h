#pragma once

#include <string>
#include <vector>

#include "network_server.h"
#include "simulator.h"

namespace sim {

// What the person asked ravelto-sim for.
struct CommandLine {
    Options options;
    bool help = false;
    bool version = false;
    bool list = false;
    bool log = false;
    std::string link;  // symlink to make to the device end; empty: none
    // Serial servers on the network in front of the device, each on when its port is not 0.
    std::uint16_t tcpPort = 0;
    std::uint16_t rfc2217Port = 0;
    std::string listenHost = "127.0.0.1";
    std::string error;  // non-empty: the arguments were wrong, this says why
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();

// "12:34:56.789 rx 01 03 00 01 00 01 D5 CA" and the reply line, for --log.
std::string FormatLogEntry(const LogEntry& entry);

}  // namespace sim
