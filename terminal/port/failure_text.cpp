#include "failure_text.h"

#include <array>
#include <string_view>

namespace skelmar {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// "<name><suffix>" as the serial layer words these reasons, and the same in Chinese.
struct NamedReason {
    std::string_view suffix;
    std::string_view format;
};
constexpr std::array<NamedReason, 9> kNamedReasons{{
    {" does not exist", TRANSLATABLE("TerminalCore", "%1 不存在")},
    {" is in use by another program", TRANSLATABLE("TerminalCore", "%1 已被其他程序占用")},
    {" is not a serial device", TRANSLATABLE("TerminalCore", "%1 不是串口设备")},
    {" was disconnected", TRANSLATABLE("TerminalCore", "%1 已断开（设备被拔出或对方已挂断）")},
    // A serial server on the network.
    {": connection refused",
     TRANSLATABLE("TerminalCore", "%1 拒绝连接（主机在，但该端口没有串口服务器）")},
    {": host not found", TRANSLATABLE("TerminalCore", "%1：找不到主机（请检查主机名或 IP 地址）")},
    {": no answer within 3 s",
     TRANSLATABLE("TerminalCore", "%1：连接超时（3 秒内无应答，请检查网络和地址）")},
    {": host unreachable", TRANSLATABLE("TerminalCore", "%1：无法到达主机（网络不通）")},
    {" is not a valid address (tcp://HOST:PORT or rfc2217://HOST:PORT)",
     TRANSLATABLE("TerminalCore",
                  "%1 不是有效的网络地址（应为 tcp://主机:端口 或 rfc2217://主机:端口）")},
}};

constexpr std::string_view kNoPermission = "no permission to open ";

}  // namespace

CoreText DescribePortFailure(const std::string& reason) {
    if (StartsWith(reason, kNoPermission)) {
        // "no permission to open <name>. <advice>"
        const std::size_t end = reason.find(". ", kNoPermission.size());
        return {TRANSLATABLE("TerminalCore",
                             "没有权限打开 %1。在 Linux 上请把用户加入设备所属的组（通常是 "
                             "dialout：sudo usermod -aG dialout $USER），然后重新登录。"),
                reason.substr(kNoPermission.size(), end == std::string::npos
                                                        ? std::string::npos
                                                        : end - kNoPermission.size())};
    }
    // A connection to a serial server that ended: "<address> was disconnected", perhaps with
    // the cause in parentheses.
    const bool network = StartsWith(reason, "tcp://") || StartsWith(reason, "rfc2217://");
    if (const std::size_t at = reason.find(" was disconnected"); network && at != std::string::npos)
        return {TRANSLATABLE("TerminalCore", "与 %1 的连接已断开（服务器关闭了连接或网络中断）"),
                reason.substr(0, at)};
    if (reason.find(" is not possible over raw TCP") != std::string::npos)
        return {TRANSLATABLE("TerminalCore", "原始 TCP 连接的线路参数由服务器设定，此处无法更改"),
                {}};
    if (reason == "write timed out")
        return {TRANSLATABLE("TerminalCore", "发送超时：对方没有接收数据（流控或对方停止读取）"),
                {}};
    if (reason == "the send was abandoned")
        return {TRANSLATABLE("TerminalCore", "发送已停止"), {}};
    for (const NamedReason& named : kNamedReasons) {
        if (EndsWith(reason, named.suffix) && reason.size() > named.suffix.size())
            return {named.format, reason.substr(0, reason.size() - named.suffix.size())};
    }
    return {"%1", reason};
}

std::string PortFailureText(const std::string& reason) {
    return DescribePortFailure(reason).Chinese();
}

}  // namespace skelmar
