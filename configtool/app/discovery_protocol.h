#pragma once

// The device's own broadcast protocol beside Modbus RTU: 7-byte frames that begin with
// FD FD FD and carry no slave address. The device answers all three with its baud-rate code
// and its address.

#include <cstdint>

// Baud-rate codes 1..8, also the order in which discovery tries the speeds.
inline constexpr std::uint32_t kBaudByCode[9] = {0,     2400,  4800,   9600, 19200,
                                                 38400, 57600, 115200, 1200};
inline constexpr std::uint8_t kFirstBaudCode = 1;
inline constexpr std::uint8_t kLastBaudCode = 8;
// Sent for a rate that passes the checks but has no code of its own.
inline constexpr std::uint8_t kUnlistedBaudCode = 9;

inline constexpr std::uint16_t kDiscoveryFrameLength = 7;

// The code of a baud rate: 1..8 from the table, 9 for any other rate.
std::uint8_t CodeForBaud(std::uint32_t baud);
// True for 1200..115200 in steps of 600, the rates a device can be told to use.
bool IsSettableBaud(std::int64_t baud);

// Polls of 10 ms to wait for a reply at this speed: 21 characters of 10 bits plus 200 ms.
int WaitCount(std::uint32_t baud);

void BuildQueryFrame(std::uint8_t* frame);
void BuildSetAddressFrame(std::uint8_t* frame, std::uint8_t address);
void BuildSetBaudFrame(std::uint8_t* frame, std::uint8_t code);

struct DeviceReply {
    std::uint32_t baud = 0;
    std::uint8_t address = 0;
};

// Valid when the CRC over all but the last two bytes matches them, the first three bytes are
// FD and byte 3 is a code 1..8. A longer reply is accepted when its last two bytes are its CRC.
bool ParseDeviceReply(const std::uint8_t* buffer, std::uint16_t length, DeviceReply& reply);
