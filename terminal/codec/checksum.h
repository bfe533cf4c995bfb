#pragma once

// The redundancy check the terminal appends to a frame: its settings, the checksum itself and
// the caption of the main window's check box.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "translatable.h"

namespace skelmar {

// Values of CheckSettings::CheckType, equal to the item index of the dialog's method list.
enum CheckMethod : std::int32_t {
    kCheckNone = 0,
    kCheckXor = 1,
    kCheckSum = 2,
    kCheckCrc16 = 3,
    kCheckLrc = 4,
};

// Field names are the names of the registry values that store them.
struct CheckSettings {
    std::int32_t Start = 1;  // first data byte in the checksum, counted from 1
    std::int32_t CheckType = kCheckXor;
    bool Hex = true;      // XOR and SUM: binary byte(s) when true, two hex characters when false
    bool LoFirst = true;  // SUM binary 2 bytes: low byte first; ASCII form: low digit first
    bool Byte1 = true;    // SUM binary: one byte when true, two when false
    std::string Final;    // terminator, in the escape syntax of the send area

    friend bool operator==(const CheckSettings&, const CheckSettings&) = default;
};

// Longest terminator text kept in the settings; longer stored texts are cut to this.
inline constexpr std::size_t kFinalMaxLength = 40;

// Items of the dialog's method list, index = CheckType.
inline constexpr std::string_view kCheckTypeItems[] = {
    TRANSLATABLE("TerminalCore", "无校验"),
    TRANSLATABLE("TerminalCore", "XOR (异或)"),
    TRANSLATABLE("TerminalCore", "SUM (累加)"),
    TRANSLATABLE("TerminalCore", "CRC16 (ModbusRTU)"),
    TRANSLATABLE("TerminalCore", "LRC (ModbusASCII)"),
};

// Outcome of a step that may refuse the frame: message is what to show when !ok.
struct StepResult {
    bool ok = true;
    std::string message;
};

// Appends the checksum of data bytes Start..count (counted from 1) at buffer[count] and grows
// count by 0, 1 or 2. Refuses, with the message to show, when Start lies outside the data,
// when LRC input is not an even number of hexadecimal characters, or when the checksum does
// not fit the buffer. LRC upper-cases the hexadecimal characters it covers in the buffer so
// that the frame goes out in upper case.
StepResult AppendChecksum(std::span<std::uint8_t> buffer, std::size_t& count,
                          const CheckSettings& settings);

// CRC-16/MODBUS; the frame carries the low byte first.
std::uint16_t Crc16Modbus(std::span<const std::uint8_t> bytes);

// Caption of the main window's redundancy check box for its state and the settings.
std::string_view CheckCaption(bool checked, const CheckSettings& settings);

// Which option panels of the settings dialog are visible for the chosen method and the
// HEX/ASCII choice.
struct CheckPanels {
    bool hexOrAscii = false;  // Panel1
    bool byteOrder = false;   // Panel2
    bool byteCount = false;   // Panel3
    friend bool operator==(const CheckPanels&, const CheckPanels&) = default;
};
CheckPanels VisibleCheckPanels(std::int32_t checkType, bool asciiSelected);

}  // namespace skelmar
