#include "serial_reason.h"

#include "serial/network_address.h"

namespace {

// A serial server on the network: its own words, for a connection rather than a port.
std::string NetworkReasonText(const serial::Status& failure, const std::string& address) {
    switch (failure.kind()) {
        case serial::Failure::NotFound:
            return address + " 不是有效的网络地址（应为 tcp://主机:端口 或 rfc2217://主机:端口）";
        case serial::Failure::HostNotFound:
            return "找不到主机：" + address + "（请检查主机名或 IP 地址）";
        case serial::Failure::ConnectionRefused:
            return address + " 拒绝连接（主机在，但该端口没有串口服务器）";
        case serial::Failure::ConnectTimeout:
            return "连接 " + address + " 超时（3 秒内无应答，请检查网络和地址）";
        case serial::Failure::HostUnreachable:
            return "无法到达 " + address + "（网络不通）";
        case serial::Failure::Disconnected:
            return "与 " + address + " 的连接已断开";
        case serial::Failure::LineFixed:
            return address + " 是原始 TCP 连接，波特率和校验由服务器设定，此处无法更改";
        case serial::Failure::Rs485Unsupported:
            return address +
                   " 是网络串口服务器，RS-485 收发方向由服务器控制，请取消“RTS 控制收发方向”";
        default:
            return "连接 " + address + " 出错（" + failure.reason() + "）";
    }
}

}  // namespace

std::string SerialReasonText(const serial::Status& failure, const std::string& port,
                             unsigned baudRate) {
    if (failure.ok())
        return {};
    if (serial::IsNetworkName(port))
        return NetworkReasonText(failure, port);
    switch (failure.kind()) {
        case serial::Failure::NotFound:
            return "串口 " + port + " 不存在";
        case serial::Failure::NoPermission:
            return "没有打开串口 " + port +
                   " 的权限（Linux 上请把用户加入设备所属的组，通常是 dialout："
                   "sudo usermod -aG dialout $USER，然后重新登录）";
        case serial::Failure::InUse:
            return "串口 " + port + " 已被其他程序占用";
        case serial::Failure::NotSerial:
            return port + " 不是串口设备";
        case serial::Failure::SettingsRefused:
            return "串口 " + port + " 的驱动不支持波特率 " + std::to_string(baudRate);
        case serial::Failure::Disconnected:
            return "串口 " + port + " 已断开";
        case serial::Failure::Rs485Unsupported:
            return "串口 " + port + " 不支持 RS-485 收发方向控制，请取消“RTS 控制收发方向”";
        case serial::Failure::Other:
        case serial::Failure::HostNotFound:
        case serial::Failure::ConnectionRefused:
        case serial::Failure::ConnectTimeout:
        case serial::Failure::HostUnreachable:
        case serial::Failure::LineFixed:
            break;
    }
    // A rare system failure: its own text, which may be in the system's language, helps
    // whoever looks into it.
    return "串口 " + port + " 出错（" + failure.reason() + "）";
}
