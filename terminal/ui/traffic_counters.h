#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "serial/serial_device.h"

namespace skelmar {

// What the line has carried since the counters were last set to zero, for the status bar.
struct TrafficCounters {
    std::uint64_t sentBytes = 0;      // bytes the driver took, parts of cut-short frames included
    std::uint64_t receivedBytes = 0;  // every byte read, also while the display is paused
    std::uint64_t sentFrames = 0;
    std::uint64_t receivedFrames = 0;  // lines or frames begun; in the classic display, replies
    std::uint64_t errors = 0;          // failed or cut-short sends, lost lines
};

// "发送: 12 字节  接收: 340 字节  帧: 发 2 / 收 2  错误: 0"
std::string CountersText(const TrafficCounters& counters);

// "CTS ● DSR ○ DCD ○ RI ○", or "CTS — DSR — DCD — RI —" when the port has no such lines
// (a pseudo-terminal) or is closed.
std::string ModemLinesText(const std::optional<serial::ModemLines>& lines);

}  // namespace skelmar
