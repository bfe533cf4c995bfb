#pragma once

// How a failed expectation shows a register result: "Refused 02", not the struct's bytes.

#include <cstdio>
#include <ostream>

#include "modbus/register_client.h"

inline void PrintTo(const RegisterResult& result, std::ostream* out) {
    static constexpr const char* kNames[] = {"Ok", "PortClosed", "NoReply", "CheckFailed",
                                             "Refused"};
    *out << kNames[static_cast<int>(result.outcome)];
    if (result.outcome == RegisterOutcome::Refused) {
        char code[4];
        std::snprintf(code, sizeof code, "%02X", result.exception);
        *out << ' ' << code;
    }
}
