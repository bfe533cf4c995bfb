#pragma once

// Modbus RTU register access to the device at g_deviceAddress, and the helpers that bind a
// register to a dialog field.
//
// Every operation returns a result code:
//   0 success, out-values written;
//   1 the port is not open, nothing was sent;
//   2 no reply in time, a reply of 3 bytes or less, a reply from another address or with
//     another function (an exception reply lands here), or a function 16 reply that does not
//     repeat the request;
//   3 a CRC error, or a function 06 echo that differs from the request.

#include <cstdint>
#include <string>

class Form;

inline constexpr std::uint8_t kResultOk = 0;
inline constexpr std::uint8_t kResultPortClosed = 1;
inline constexpr std::uint8_t kResultNoReply = 2;
inline constexpr std::uint8_t kResultCheckFailed = 3;

class CRegisterClient {
  public:
    virtual ~CRegisterClient() = default;

    // Function 03.
    std::uint8_t ReadReg16(std::uint16_t reg, std::uint16_t& out);
    std::uint8_t ReadReg16Busy(std::uint16_t reg, std::uint16_t& out);
    std::uint8_t ReadReg32(std::uint16_t reg, std::uint32_t& out);  // first register high
    std::uint8_t ReadRegFloat(std::uint16_t reg, float& out);
    // Stores at most `count` words, fewer when the reply carries fewer.
    std::uint8_t ReadRegs(std::uint16_t reg, std::uint16_t count, std::uint16_t* out);

    // Function 06.
    std::uint8_t WriteReg16(std::uint16_t reg, std::uint16_t value);
    std::uint8_t WriteReg16Busy(std::uint16_t reg, std::uint16_t value);
    // Function 16.
    std::uint8_t WriteReg32(std::uint16_t reg, std::uint32_t value);  // high word first
    std::uint8_t WriteRegPair(std::uint16_t reg, std::uint16_t first, std::uint16_t second);
    std::uint8_t WriteRegs(std::uint16_t reg, std::uint16_t count, const std::uint16_t* values);

    // Read helpers: show a register in field `field` of `page`. With showFailures false a failed
    // read shows no message (the live refresh). decimalsCode 0..3 picks "%.0f".."%.3f", any
    // other value "%.0f".
    void ReadU16ToField(Form& page, int field, std::uint16_t reg, bool showFailures);
    void ReadU16ToFieldBusy(Form& page, int field, std::uint16_t reg, bool showFailures);
    void ReadStatusToField(Form& page, int field, std::uint16_t reg, std::uint16_t normalValue,
                           std::uint16_t alarmValue, bool showFailures);
    void ReadScaledU16ToField(Form& page, int field, std::uint16_t reg, double scale,
                              std::uint8_t decimalsCode, bool showFailures);
    void ReadScaledS16ToField(Form& page, int field, std::uint16_t reg, double scale,
                              std::uint8_t decimalsCode, bool showFailures);
    void ReadU32ToField(Form& page, int field, std::uint16_t reg, bool showFailures);
    void ReadScaledS32ToField(Form& page, int field, std::uint16_t reg, double scale,
                              std::uint8_t decimalsCode, bool showFailures);
    void ReadFloatToField(Form& page, int field, std::uint16_t reg, bool showFailures);
    void ReadFloatDecToField(Form& page, int field, std::uint16_t reg, std::uint8_t decimals,
                             bool showFailures);
    void ReadDoubleToField(Form& page, int field, std::uint16_t reg, std::uint8_t decimals,
                           bool showFailures);

    // Write helpers: write the number typed in `field` and show exactly one message.
    void WriteU16FromField(Form& page, int field, std::uint16_t reg);
    void WriteScaled16FromField(Form& page, int field, std::uint16_t reg, std::int32_t factor);
    void WriteScaled32FromField(Form& page, int field, std::uint16_t reg, std::int32_t factor);
    void WriteFloatFromField(Form& page, int field, std::uint16_t reg);

    // The messages of a failed read and of a write, as the helpers show them.
    static void ShowReadFailure(Form& page, std::uint8_t result);
    static void ShowWriteResult(Form& page, std::uint8_t result, bool wide);

  private:
    std::uint8_t ReadRegisters(std::uint16_t reg, std::uint16_t count, std::uint16_t pollIntervalMs,
                               std::uint16_t& replyLength);
    std::uint8_t WriteSingle(std::uint16_t reg, std::uint16_t value);
    std::uint8_t WriteMultiple(std::uint16_t reg, std::uint16_t count, const std::uint16_t* values,
                               std::uint16_t pollLimit);
};
