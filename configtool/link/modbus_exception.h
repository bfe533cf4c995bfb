#pragma once

// Modbus exception replies told by name: a device that refuses a request says why with one
// code (function | 0x80, code, CRC).

#include <cstdint>
#include <string>

// "非法数据地址" for 02; "未知异常" for a code the protocol does not define.
std::string ModbusExceptionName(std::uint8_t code);
// "异常02": the code as the manuals print it.
std::string ModbusExceptionTag(std::uint8_t code);
// "设备拒绝：非法数据地址(异常02)": the message of a request the device refused.
std::string DeviceRefusalText(std::uint8_t code);
