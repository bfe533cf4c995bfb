/*
 * Judges a reply against its request and turns the verdict into text for display. The checks run
 * from the general to the particular: presence, length and CRC, then address and function, then
 * the shape that function's reply must have. Each step leans on the ones before it: the length
 * test makes the later reads of the first reply bytes stay in bounds, and a damaged frame is
 * reported as a CRC error before its content counts.
 */
#include "exchange_outcome.h"

#include <algorithm>

#include "crc16.h"
#include "modbus_exception.h"
#include "reply_shape.h"

namespace {

constexpr std::uint8_t kDiscoveryMark = 0xFD;
constexpr std::uint8_t kExceptionBit = 0x80;
constexpr std::size_t kShortestReply = 4;  // a byte or two and the CRC
// The CRC check takes a 16-bit length; a longer reply would have its size cut short by the cast.
constexpr std::size_t kLongestFrame = 0xFFFF;

// The size test comes first, so an empty or short frame is no match and is not read past its end.
bool StartsWithDiscoveryMark(std::span<const std::uint8_t> frame) {
    return frame.size() >= 3 && frame[0] == kDiscoveryMark && frame[1] == kDiscoveryMark &&
           frame[2] == kDiscoveryMark;
}

ExchangeVerdict Judge(ExchangeOutcome outcome) {
    return {outcome, 0};
}

}  // namespace

ExchangeVerdict ClassifyExchange(std::span<const std::uint8_t> request,
                                 std::span<const std::uint8_t> reply) {
    if (reply.empty())
        return Judge(ExchangeOutcome::NoReply);
    if (reply.size() < kShortestReply || reply.size() > kLongestFrame)
        return Judge(ExchangeOutcome::Invalid);
    if (!FrameCrcMatches(reply.data(), static_cast<std::uint16_t>(reply.size())))
        return Judge(ExchangeOutcome::CrcError);

    // Must precede the exception test: 0xFD already has bit 0x80 set, so a good discovery reply
    // would be taken there for an exception of the wrong length.
    if (StartsWithDiscoveryMark(request)) {
        // The device answers with its baud-rate code 1..8 and its address.
        const bool valid =
            reply.size() >= 7 && StartsWithDiscoveryMark(reply) && reply[3] >= 1 && reply[3] <= 8;
        return Judge(valid ? ExchangeOutcome::Ok : ExchangeOutcome::Invalid);
    }
    // The size test also guards the read of request[1] below.
    if (request.size() < 2 || reply[0] != request[0])
        return Judge(ExchangeOutcome::Invalid);
    const std::uint8_t function = request[1];
    // A refused 0x03 comes back as 0x83 in five bytes: address, function, code and CRC.
    if (reply[1] == (function | kExceptionBit))
        return reply.size() == 5 ? ExchangeVerdict{ExchangeOutcome::Exception, reply[2]}
                                 : Judge(ExchangeOutcome::Invalid);
    if (reply[1] != function)
        return Judge(ExchangeOutcome::Invalid);
    switch (function) {
        // With a byte count of 4, the reply must be 5 + 4 = 9 bytes long.
        case 0x03:
            // Its length agrees with its byte count, and that with the registers asked for.
            return Judge(reply.size() == 5u + reply[2] && reply[2] == ReadByteCount(request)
                             ? ExchangeOutcome::Ok
                             : ExchangeOutcome::Invalid);
        case 0x06:
            // The echo repeats the whole request.
            if (reply.size() != 8)
                return Judge(ExchangeOutcome::Invalid);
            // Comparing both ranges by their ends makes a request of another length an EchoError
            // too.
            return Judge(std::equal(reply.begin(), reply.end(), request.begin(), request.end())
                             ? ExchangeOutcome::Ok
                             : ExchangeOutcome::EchoError);
        case 0x10:
            // The reply repeats address, function, first register and count.
            if (reply.size() != 8)
                return Judge(ExchangeOutcome::Invalid);
            // The CRCs are left out, as the request's also covers the data written.
            return Judge(request.size() >= 6 &&
                                 std::equal(reply.begin(), reply.begin() + 6, request.begin())
                             ? ExchangeOutcome::Ok
                             : ExchangeOutcome::EchoError);
        // Other functions pass on CRC, address and function alone; their length is not judged.
        default:
            return Judge(ExchangeOutcome::Ok);
    }
}

std::string OutcomeText(const ExchangeVerdict& verdict) {
    switch (verdict.outcome) {
        case ExchangeOutcome::Ok:
            return "正常";
        case ExchangeOutcome::NoReply:
            return "无响应";
        case ExchangeOutcome::CrcError:
            return "CRC错误";
        case ExchangeOutcome::EchoError:
            return "回显错误";
        case ExchangeOutcome::Exception:
            return ModbusExceptionTag(verdict.exceptionCode) + " " +
                   ModbusExceptionName(verdict.exceptionCode);
        case ExchangeOutcome::Invalid:
            return "回复无效";
    }
    // Reached only by a value outside the enumeration.
    return {};
}
