#include "serial_reason.h"

std::string SerialReasonText(const serial::Status& failure, const std::string& port,
                             unsigned baudRate) {
    if (failure.ok())
        return {};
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
        case serial::Failure::Other:
            break;
    }
    // A rare system failure: its own text, which may be in the system's language, helps
    // whoever looks into it.
    return "串口 " + port + " 出错（" + failure.reason() + "）";
}
