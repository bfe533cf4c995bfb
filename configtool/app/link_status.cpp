/*
 * Turns a snapshot of the link into the two status bar texts, testing the states in order of
 * precedence: lost, not open, then open with its counters.
 */
#include "link_status.h"

namespace {

std::string N(std::uint64_t n) {
    return std::to_string(n);
}

}  // namespace

LinkStatusView DescribeLink(const LinkState& s) {
    LinkStatusView view;
    // Loss is tested before `open`, so a lost port is never described as merely not opened.
    if (s.lost && s.network) {
        view.summary = "与 " + s.port + " 的连接已断开";
        view.alert = "实时刷新已停止；每 2 秒重试连接，服务器恢复后按原设置自动连接";
        return view;
    }
    if (s.lost) {
        view.summary = "串口 " + s.port + " 已断开";
        view.alert = "实时刷新已停止；串口重新接入后以 " + N(s.baudRate) + " 波特率自动打开";
        return view;
    }
    if (!s.open) {
        view.summary = "串口未打开";
        return view;
    }
    const LinkCounters& c = s.counters;
    view.summary = s.port + "  " + (s.lineFixed ? std::string("服务器设定波特率") : N(s.baudRate)) +
                   "  地址 " + (s.address > 0 ? std::to_string(s.address) : std::string("-")) +
                   "   请求 " + N(c.requests) + "  正常 " + N(c.good) + "  无响应 " + N(c.noReply) +
                   "  CRC/回显错 " + N(c.checkErrors) + "  异常 " + N(c.exceptions);
    if (c.invalid != 0)
        view.summary += "  无效 " + N(c.invalid);
    if (s.echoFiltered)
        view.summary += "  回显已过滤";
    // Two silent requests in a row leave the alert empty and the third sets it; the summary stays
    // complete either way.
    if (c.silentInARow >= kSilentRequestsForAlert)
        view.alert = kNoResponseAlert;
    return view;
}
