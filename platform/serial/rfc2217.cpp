#include "rfc2217.h"

#include "telnet_codec.h"

namespace serial::rfc2217 {

std::uint8_t ParityCode(Parity parity) {
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(parity) + 1);
}

std::optional<Parity> ParityOfCode(std::uint8_t code) {
    if (code < 1 || code > 5)
        return std::nullopt;
    return static_cast<Parity>(code - 1);
}

std::uint8_t StopSizeCode(StopBits stopBits) {
    switch (stopBits) {
        case StopBits::One:
            return 1;
        case StopBits::Two:
            return 2;
        case StopBits::OnePointFive:
            return 3;
    }
    return 1;
}

std::optional<StopBits> StopBitsOfCode(std::uint8_t code) {
    switch (code) {
        case 1:
            return StopBits::One;
        case 2:
            return StopBits::Two;
        case 3:
            return StopBits::OnePointFive;
        default:
            return std::nullopt;
    }
}

ModemLines ModemLinesOfState(std::uint8_t state) {
    ModemLines lines;
    lines.cts = (state & 0x10) != 0;
    lines.dsr = (state & 0x20) != 0;
    lines.ri = (state & 0x40) != 0;
    lines.dcd = (state & 0x80) != 0;
    return lines;
}

std::uint8_t ModemStateOf(const ModemLines& lines) {
    return static_cast<std::uint8_t>((lines.cts ? 0x10 : 0) | (lines.dsr ? 0x20 : 0) |
                                     (lines.ri ? 0x40 : 0) | (lines.dcd ? 0x80 : 0));
}

std::vector<std::uint8_t> BigEndian32(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

std::optional<std::uint32_t> ReadBigEndian32(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != 4)
        return std::nullopt;
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

std::vector<std::uint8_t> Request(std::uint8_t command, std::span<const std::uint8_t> value) {
    std::vector<std::uint8_t> payload{command};
    payload.insert(payload.end(), value.begin(), value.end());
    return telnet::Subnegotiation(telnet::kComPortOption, payload);
}

std::vector<std::uint8_t> LineRequests(const LineSettings& settings) {
    std::vector<std::uint8_t> out;
    const auto add = [&out](std::uint8_t command, std::span<const std::uint8_t> value) {
        const std::vector<std::uint8_t> one = Request(command, value);
        out.insert(out.end(), one.begin(), one.end());
    };
    add(kSetBaudRate, BigEndian32(settings.baudRate));
    const std::uint8_t dataSize[] = {settings.dataBits};
    add(kSetDataSize, dataSize);
    const std::uint8_t parity[] = {ParityCode(settings.parity)};
    add(kSetParity, parity);
    const std::uint8_t stop[] = {StopSizeCode(settings.stopBits)};
    add(kSetStopSize, stop);
    const std::uint8_t control[] = {kNoFlowControl};
    add(kSetControl, control);
    return out;
}

}  // namespace serial::rfc2217
