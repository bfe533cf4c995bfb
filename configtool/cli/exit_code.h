#pragma once

// What ravelto-cli's exit status tells a script.
enum class ExitCode {
    Done = 0,           // and for a write: the value read back is the one written
    Failed = 1,         // anything else, the port that cannot be opened among it
    Usage = 2,          // the command line is wrong
    NoReply = 3,        // the device did not answer
    InputRefused = 4,   // the page refused the value; nothing was sent
    DeviceRefused = 5,  // a Modbus exception, or a value read back that differs
};

inline int ToInt(ExitCode code) {
    return static_cast<int>(code);
}
