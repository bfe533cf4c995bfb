/*
 * Builds the three request frames and reads the device's reply. The builders share one layout,
 * three marks, byte 3, byte 4 and the CRC, and differ only in which of those two bytes they fill;
 * the parser reads the same positions as speed code and address.
 */
#include "discovery_protocol.h"

#include "link/crc16.h"

namespace {

constexpr std::uint8_t kMark = 0xFD;

void BuildFrame(std::uint8_t* frame, std::uint8_t byte3, std::uint8_t byte4) {
    frame[0] = frame[1] = frame[2] = kMark;
    frame[3] = byte3;
    frame[4] = byte4;
    AppendCrc16(frame, 5);
}

}  // namespace

std::uint8_t CodeForBaud(std::uint32_t baud) {
    for (std::uint8_t code = kFirstBaudCode; code <= kLastBaudCode; ++code) {
        if (kBaudByCode[code] == baud)
            return code;
    }
    return kUnlistedBaudCode;
}

// The signed 64-bit parameter lets a negative typed value fail the range check instead of wrapping
// to a large one.
bool IsSettableBaud(std::int64_t baud) {
    return baud >= 1200 && baud <= 115200 && baud % 600 == 0;
}

// At 9600 baud: 21.875 ms + 200 ms gives 22.19 polls, cut to 22, plus 1 is 23. `baud` must not be
// 0.
int WaitCount(std::uint32_t baud) {
    return static_cast<int>(((1000.0 / baud) * 10 * 21 + 200) * 0.1) + 1;
}

void BuildQueryFrame(std::uint8_t* frame) {
    BuildFrame(frame, 0, 0);
}

void BuildSetAddressFrame(std::uint8_t* frame, std::uint8_t address) {
    BuildFrame(frame, 0, address);
}

void BuildSetBaudFrame(std::uint8_t* frame, std::uint8_t code) {
    BuildFrame(frame, code, 0);
}

bool ParseDeviceReply(const std::uint8_t* buffer, std::uint16_t length, DeviceReply& reply) {
    // Five bytes at least: a shorter frame has no address byte to take.
    if (length < 5 || !FrameCrcMatches(buffer, length))
        return false;
    if (buffer[0] != kMark || buffer[1] != kMark || buffer[2] != kMark)
        return false;
    const std::uint8_t code = buffer[3];
    if (code < kFirstBaudCode || code > kLastBaudCode)
        return false;
    reply.baud = kBaudByCode[code];
    reply.address = buffer[4];
    return true;
}
