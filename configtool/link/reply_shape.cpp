#include "reply_shape.h"

#include "crc16.h"

namespace {

constexpr std::uint8_t kDiscoveryMark = 0xFD;
constexpr std::uint8_t kExceptionBit = 0x80;

bool IsDiscoveryFrame(std::span<const std::uint8_t> frame) {
    return frame.size() >= 3 && frame[0] == kDiscoveryMark && frame[1] == kDiscoveryMark &&
           frame[2] == kDiscoveryMark;
}

// The length of the reply that the staged bytes announce, or 0 while it is not yet known
// or the bytes are no reply to this request.
std::size_t AnnouncedLength(std::span<const std::uint8_t> request,
                            std::span<const std::uint8_t> staged) {
    if (IsDiscoveryFrame(request))
        return IsDiscoveryFrame(staged) ? 7 : 0;
    if (request.size() < 2 || staged.size() < 2 || staged[0] != request[0])
        return 0;
    const std::uint8_t function = request[1];
    if (staged[1] == (function | kExceptionBit))
        return 5;
    if (staged[1] != function)
        return 0;
    switch (function) {
        case 0x03:
            // As many bytes as the request asked registers for: a read of another length is
            // someone else's (another master's on the same device), however sound its CRC.
            if (staged.size() < 3 || request.size() < 6 || staged[2] != ReadByteCount(request))
                return 0;
            return 5u + staged[2];
        case 0x06:
        case 0x10:
            return 8;
        default:
            return 0;
    }
}

}  // namespace

std::size_t ReadByteCount(std::span<const std::uint8_t> request) {
    if (request.size() < 6)
        return 0;
    return 2u * (std::size_t{request[4]} << 8 | request[5]);
}

bool IsCompleteReply(std::span<const std::uint8_t> request, std::span<const std::uint8_t> staged) {
    const std::size_t length = AnnouncedLength(request, staged);
    return length != 0 && staged.size() == length &&
           FrameCrcMatches(staged.data(), static_cast<std::uint16_t>(length));
}
