#include "modbus_exception.h"

#include <cstdio>

std::string ModbusExceptionName(std::uint8_t code) {
    switch (code) {
        case 0x01:
            return "非法功能";
        case 0x02:
            return "非法数据地址";
        case 0x03:
            return "非法数据值";
        case 0x04:
            return "从站设备故障";
        case 0x05:
            return "已确认，处理中";
        case 0x06:
            return "从站设备忙";
        case 0x08:
            return "存储奇偶校验错误";
        case 0x0A:
            return "网关路径不可用";
        case 0x0B:
            return "网关目标设备无响应";
        default:
            return "未知异常";
    }
}

std::string ModbusExceptionTag(std::uint8_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "异常%02X", code);
    return text;
}

std::string DeviceRefusalText(std::uint8_t code) {
    return "设备拒绝：" + ModbusExceptionName(code) + "(" + ModbusExceptionTag(code) + ")";
}
