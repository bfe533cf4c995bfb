#pragma once

#include <string>
#include <vector>

#include "simulator.h"

namespace sim {

// What the person asked ravelto-sim for.
struct CommandLine {
    Options options;
    bool help = false;
    bool version = false;
    bool list = false;
    bool log = false;
    std::string link;   // symlink to make to the device end; empty: none
    std::string error;  // non-empty: the arguments were wrong, this says why
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();

// "12:34:56.789 rx 01 03 00 01 00 01 D5 CA" and the reply line, for --log.
std::string FormatLogEntry(const LogEntry& entry);

}  // namespace sim
