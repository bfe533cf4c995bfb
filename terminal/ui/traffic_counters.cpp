#include "traffic_counters.h"

namespace skelmar {

std::string CountersText(const TrafficCounters& c) {
    return "发送: " + std::to_string(c.sentBytes) +
           " 字节  接收: " + std::to_string(c.receivedBytes) + " 字节  帧: 发 " +
           std::to_string(c.sentFrames) + " / 收 " + std::to_string(c.receivedFrames) +
           "  错误: " + std::to_string(c.errors);
}

std::string ModemLinesText(const std::optional<serial::ModemLines>& lines) {
    if (!lines)
        return "CTS — DSR — DCD — RI —";
    const auto state = [](bool on) { return on ? std::string("●") : std::string("○"); };
    return "CTS " + state(lines->cts) + " DSR " + state(lines->dsr) + " DCD " + state(lines->dcd) +
           " RI " + state(lines->ri);
}

}  // namespace skelmar
