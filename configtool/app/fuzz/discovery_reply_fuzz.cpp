// libFuzzer target for the parser of the device's FD FD FD replies: any bytes from the line,
// of any length, are accepted only with a good CRC, the three marks and a baud-rate code the
// table has, and never read outside the buffer.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/discovery_protocol.h"
#include "link/crc16.h"

namespace {

void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0xFFFF)
        return 0;
    // A buffer of the exact size, so that AddressSanitizer sees one byte too far.
    const std::vector<std::uint8_t> buffer(data, data + size);
    const auto length = static_cast<std::uint16_t>(size);
    DeviceReply reply;
    if (ParseDeviceReply(buffer.data(), length, reply)) {
        Require(length >= 5 && FrameCrcMatches(buffer.data(), length));
        Require(buffer[0] == 0xFD && buffer[1] == 0xFD && buffer[2] == 0xFD);
        Require(buffer[3] >= kFirstBaudCode && buffer[3] <= kLastBaudCode);
        Require(reply.baud == kBaudByCode[buffer[3]] && reply.address == buffer[4]);
    }
    return 0;
}
