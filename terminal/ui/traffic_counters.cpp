#include "traffic_counters.h"

#include "translatable.h"

namespace skelmar {

std::string CountersText(const TrafficCounters& c) {
    return FillText(
        TRANSLATABLE("TerminalCore", "发送: %1 字节  接收: %2 字节  帧: 发 %3 / 收 %4  错误: %5"),
        {std::to_string(c.sentBytes), std::to_string(c.receivedBytes), std::to_string(c.sentFrames),
         std::to_string(c.receivedFrames), std::to_string(c.errors)});
}

std::string ModemLinesText(const std::optional<serial::ModemLines>& lines) {
    if (!lines)
        return "CTS — DSR — DCD — RI —";
    const auto state = [](bool on) { return on ? std::string("●") : std::string("○"); };
    return "CTS " + state(lines->cts) + " DSR " + state(lines->dsr) + " DCD " + state(lines->dcd) +
           " RI " + state(lines->ri);
}

}  // namespace skelmar
