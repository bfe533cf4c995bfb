#pragma once

// The connection a command works over, as typed on its command line: checked as the window
// checks its connection row, then opened on a link.

#include <ostream>
#include <string>

#include "app/connection_choice.h"

class CLink;

struct LineArgs {
    std::string port;
    std::string baud = "9600";
    std::string address = "1";
    std::string parity = "none";  // none, even, odd
    int stopBits = 1;             // 1 or 2
    int timeoutMs = static_cast<int>(kStandardReplyTimeoutMs);
    int retries = 0;
    int networkAllowanceMs = kNetworkAllowanceMs;
    int frameGapMs = 0;
    bool rtsDirection = false;
};

// The choice, or the reason it is not one.
ConnectionCheck CheckLineArgs(const LineArgs& args);

// Opens `link` on the choice; false with the port's reason written to `err`.
bool OpenLink(CLink& link, const ConnectionChoice& choice, std::ostream& err);
