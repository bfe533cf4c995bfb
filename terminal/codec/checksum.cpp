#include "checksum.h"

#include <array>

#include "ascii.h"
#include "codec_messages.h"

namespace skelmar {
namespace {

// At most two bytes are ever appended.
struct Appendix {
    std::array<std::uint8_t, 2> bytes{};
    std::size_t size = 0;
    void Add(unsigned value) { bytes[size++] = static_cast<std::uint8_t>(value & 0xFFu); }
    // Two hexadecimal characters of one byte, high digit first unless swapped.
    void AddHexText(unsigned value, bool lowDigitFirst) {
        const char high = ascii::HexDigit(value >> 4u);
        const char low = ascii::HexDigit(value);
        Add(static_cast<unsigned char>(lowDigitFirst ? low : high));
        Add(static_cast<unsigned char>(lowDigitFirst ? high : low));
    }
};

Appendix Xor(std::span<const std::uint8_t> range, const CheckSettings& s) {
    unsigned x = 0;
    for (std::uint8_t b : range)
        x ^= b;
    Appendix a;
    if (s.Hex) {
        a.Add(x);
    } else {
        a.AddHexText(x, s.LoFirst);
    }
    return a;
}

Appendix Sum(std::span<const std::uint8_t> range, const CheckSettings& s) {
    std::uint32_t sum = 0;
    for (std::uint8_t b : range)
        sum += b;
    const unsigned lo = sum % 256u;
    const unsigned hi = (sum / 256u) % 256u;
    Appendix a;
    if (!s.Hex) {
        a.AddHexText(lo, s.LoFirst);  // the ASCII form always covers the low byte alone
    } else if (s.Byte1) {
        a.Add(lo);
    } else if (s.LoFirst) {
        a.Add(lo);
        a.Add(hi);
    } else {
        a.Add(hi);
        a.Add(lo);
    }
    return a;
}

Appendix Crc16(std::span<const std::uint8_t> range) {
    const std::uint16_t crc = Crc16Modbus(range);
    Appendix a;
    a.Add(crc);  // Modbus RTU sends the CRC low byte first
    a.Add(crc >> 8u);
    return a;
}

// Modbus ASCII: the range holds hexadecimal characters, read as byte pairs; the LRC is the
// two's complement of their sum, sent as two hexadecimal characters.
StepResult Lrc(std::span<std::uint8_t> range, Appendix& a) {
    if (range.size() % 2 != 0)
        return {false, std::string(messages::kLrcLength)};
    for (std::uint8_t& b : range) {
        b = static_cast<std::uint8_t>(ascii::ToUpper(static_cast<char>(b)));
        if (ascii::HexValue(static_cast<char>(b)) < 0) {
            return {false, std::string(messages::kLrcCharacters)};
        }
    }
    unsigned sum = 0;
    for (std::size_t i = 0; i < range.size(); i += 2) {
        sum += static_cast<unsigned>(ascii::HexValue(static_cast<char>(range[i])) * 16 +
                                     ascii::HexValue(static_cast<char>(range[i + 1])));
    }
    a.AddHexText((256u - sum % 256u) % 256u, false);
    return {};
}

}  // namespace

std::uint16_t Crc16Modbus(std::span<const std::uint8_t> bytes) {
    std::uint16_t crc = 0xFFFF;
    for (std::uint8_t b : bytes) {
        crc ^= b;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1u) ? static_cast<std::uint16_t>((crc >> 1u) ^ 0xA001u)
                             : static_cast<std::uint16_t>(crc >> 1u);
        }
    }
    return crc;
}

StepResult AppendChecksum(std::span<std::uint8_t> buffer, std::size_t& count,
                          const CheckSettings& settings) {
    const std::int32_t method = settings.CheckType;
    if (method < kCheckXor || method > kCheckLrc)
        return {};
    if (count > buffer.size())
        return {false, messages::TooLongMessage(buffer.size())};
    // A start outside the data would read before the buffer or past the data.
    if (settings.Start < 1 || static_cast<std::size_t>(settings.Start) > count) {
        return {false, std::string(messages::kCheckStart)};
    }
    const std::span<std::uint8_t> range =
        buffer.subspan(static_cast<std::size_t>(settings.Start - 1),
                       count - static_cast<std::size_t>(settings.Start - 1));

    Appendix a;
    switch (method) {
        case kCheckXor:
            a = Xor(range, settings);
            break;
        case kCheckSum:
            a = Sum(range, settings);
            break;
        case kCheckCrc16:
            a = Crc16(range);
            break;
        case kCheckLrc:
            if (StepResult r = Lrc(range, a); !r.ok)
                return r;
            break;
        default:
            break;
    }
    if (buffer.size() - count < a.size)
        return {false, messages::TooLongMessage(buffer.size())};
    for (std::size_t i = 0; i < a.size; ++i)
        buffer[count++] = a.bytes[i];
    return {};
}

std::string_view CheckCaption(bool checked, const CheckSettings& settings) {
    if (!checked)
        return TRANSLATABLE("TerminalCore", "无冗余校验");
    switch (settings.CheckType) {
        case kCheckXor:
            return TRANSLATABLE("TerminalCore", "XOR异或");
        case kCheckSum:
            return TRANSLATABLE("TerminalCore", "SUM累加");
        case kCheckCrc16:
            return "ModbusRTU";
        case kCheckLrc:
            return "ModbusASCII";
        default:
            return settings.Final.empty() ? TRANSLATABLE("TerminalCore", "无冗余校验")
                                          : TRANSLATABLE("TerminalCore", "结束符");
    }
}

CheckPanels VisibleCheckPanels(std::int32_t checkType, bool asciiSelected) {
    switch (checkType) {
        case kCheckXor:
            return {true, asciiSelected, false};
        case kCheckSum:
            return {true, true, !asciiSelected};
        default:
            return {};
    }
}

}  // namespace skelmar
