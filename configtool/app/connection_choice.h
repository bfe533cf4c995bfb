#pragma once

// The connection the user chose by hand: port, line settings, the device address requests go
// to, the reply timeout, the retries, the frame gap and whether RTS switches the RS-485
// converter's direction. The window shows it in the connection row, discovery fills it in,
// and it is remembered between runs.

#include <cstdint>
#include <string>
#include <vector>

#include "link/link.h"

// Parity and stop bits as the port takes them (0 none, 1 odd, 2 even; 0 one, 2 two).
struct ConnectionChoice {
    std::string port;
    std::uint32_t baudRate = 9600;
    std::uint8_t parity = 0;
    std::uint8_t stopBits = 0;
    std::uint8_t address = 1;
    LinkOptions options;
    // RTS raised by the driver while sending, for converters that switch direction by it
    // (CSerialPort::SetRs485Direction); a port setting, taken at the next open.
    bool rtsDirection = false;

    bool operator==(const ConnectionChoice&) const = default;
};

// The baud rates the devices use, as the drop-down offers them (any other can be typed).
const std::vector<std::uint32_t>& OfferedBaudRates();
// The drop-downs' items, in the order of their codes.
inline const std::vector<std::string> kParityItems = {"无校验", "奇校验", "偶校验"};
inline const std::vector<std::string> kStopBitItems = {"1", "2"};
std::vector<std::string> RetryItems();  // "0".."5"
std::uint8_t ParityFromIndex(int index);
int IndexOfParity(std::uint8_t parity);
std::uint8_t StopBitsFromIndex(int index);
int IndexOfStopBits(std::uint8_t stopBits);

// What the user typed, before it is checked.
struct ConnectionFields {
    std::string port;
    std::string baudRate;
    int parityIndex = 0;
    int stopBitsIndex = 0;
    std::string address;
    std::string timeoutMs;
    int retriesIndex = 0;
    std::string frameGapMs = "0";
    bool rtsDirection = false;
};

struct ConnectionCheck {
    ConnectionChoice choice;
    std::string error;  // empty when every field holds a valid value
};

inline constexpr const char* kNetworkAddressText =
    "网络地址应写作 tcp://主机:端口 或 rfc2217://主机:端口";

// Checks every field: a port named (a serial server on the network by a valid address), a baud rate
// 300..4000000, an address 1..255, a timeout 100..5000 ms, a frame gap 0..1000 ms. The first
// field that fails says why.
ConnectionCheck CheckConnectionFields(const ConnectionFields& fields);
ConnectionFields FieldsOf(const ConnectionChoice& choice);
