#include "port/failure_text.h"

#include <gtest/gtest.h>

namespace skelmar {
namespace {

TEST(PortFailureText, TheUsualReasonsInTheWindowsLanguage) {
    struct Case {
        const char* reason;
        const char* text;
    };
    const Case cases[] = {
        {"/dev/ttyUSB9 does not exist", "/dev/ttyUSB9 不存在"},
        {"COM3 is in use by another program", "COM3 已被其他程序占用"},
        {"/dev/null is not a serial device", "/dev/null 不是串口设备"},
        {"COM4 was disconnected", "COM4 已断开（设备被拔出或对方已挂断）"},
        {"no permission to open /dev/ttyUSB0. On Linux, add your user to the group that owns "
         "the device (usually dialout: sudo usermod -aG dialout $USER) and log in again.",
         "没有权限打开 /dev/ttyUSB0。在 Linux 上请把用户加入设备所属的组（通常是 dialout："
         "sudo usermod -aG dialout $USER），然后重新登录。"},
        // Serial servers on the network.
        {"tcp://10.0.0.5:4001: connection refused",
         "tcp://10.0.0.5:4001 拒绝连接（主机在，但该端口没有串口服务器）"},
        {"rfc2217://box:2217: host not found",
         "rfc2217://box:2217：找不到主机（请检查主机名或 IP 地址）"},
        {"tcp://10.0.0.5:4001: no answer within 3 s",
         "tcp://10.0.0.5:4001：连接超时（3 秒内无应答，请检查网络和地址）"},
        {"tcp://10.9.9.9:4001: host unreachable", "tcp://10.9.9.9:4001：无法到达主机（网络不通）"},
        {"tcp://box was disconnected", "与 tcp://box 的连接已断开（服务器关闭了连接或网络中断）"},
        {"tcp://box:1 was disconnected (the server closed the connection)",
         "与 tcp://box:1 的连接已断开（服务器关闭了连接或网络中断）"},
        // A send that stopped short with nothing wrong with the port.
        {"write timed out", "发送超时：对方没有接收数据（流控或对方停止读取）"},
        {"the send was abandoned", "发送已停止"},
        // Anything else keeps the operating system's own words.
        {"cannot open COM7: The semaphore timeout period has expired.",
         "cannot open COM7: The semaphore timeout period has expired."},
        {" does not exist", " does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(PortFailureText(c.reason), c.text);
    }
}

}  // namespace
}  // namespace skelmar
