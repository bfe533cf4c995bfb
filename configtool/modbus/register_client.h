#pragma once

// Modbus RTU register access to the device at the address of the client's link, and the
// helpers that bind a register to a dialog field.
//
// Every operation returns a result code:
//   0 success, out-values written;
//   1 the port is not open, nothing was sent;
//   2 no reply in time, a reply of 3 bytes or less, a reply from another address or with
//     another function, or a function 16 reply that does not repeat the request;
//   3 a CRC error, or a function 06 echo that differs from the request;
//   0x80 | code: the device refused the request with Modbus exception `code`.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "form/form.h"
#include "link/exchange.h"

class CLink;

inline constexpr std::uint8_t kResultOk = 0;
inline constexpr std::uint8_t kResultPortClosed = 1;
inline constexpr std::uint8_t kResultNoReply = 2;
inline constexpr std::uint8_t kResultCheckFailed = 3;
inline constexpr std::uint8_t kResultRefused = 0x80;

inline bool IsRefusal(std::uint8_t result) {
    return (result & kResultRefused) != 0;
}
inline std::uint8_t RefusalCode(std::uint8_t result) {
    return static_cast<std::uint8_t>(result & ~kResultRefused);
}

// How a register's value is read back, and so which typed values it can hold: a signed
// 16-bit register -32768..32767, an unsigned one 0..65535; Any takes both (-32768..65535),
// for registers the page never reads. For 32 bits the same with the 32-bit bounds.
enum class ValueRange { Any, Signed, Unsigned };

struct ValueBounds {
    std::int64_t low = 0;
    std::int64_t high = 0;
};
ValueBounds Bounds16(ValueRange range);
ValueBounds Bounds32(ValueRange range);

// The words of a good function 03 reply, by the first register asked for.
struct RegisterWords {
    std::uint16_t first = 0;
    std::vector<std::uint16_t> words;
    bool operator==(const RegisterWords&) const = default;
};

// What the requests of one operation of a page met (a row read or written, a command): so
// that what a read or write did is known from the operation itself, not from the traffic log
// or the message the page showed.
struct OperationRecord {
    unsigned requests = 0;       // requests sent
    unsigned good = 0;           // answered as asked
    unsigned noReply = 0;        // no reply in time, or none that belongs to the request
    unsigned refused = 0;        // a Modbus exception
    std::uint8_t exception = 0;  // the first exception's code
    // The port was found closed: by an operation, or by the page asking before it sent.
    bool portClosed = false;
    std::vector<RegisterWords> reads;  // a register read twice is kept as it was last

    bool AllGood() const { return requests > 0 && good == requests; }
};

class CRegisterClient {
  public:
    virtual ~CRegisterClient() = default;

    // The link every request goes over; without one every operation finds the port closed.
    void SetLink(CLink* link) { link_ = link; }
    CLink* Link() const { return link_; }
    bool PortOpen() const;

    // Starts noting what the following requests meet, until TakeRecord.
    void BeginRecord();
    OperationRecord TakeRecord();

    // Function 03.
    std::uint8_t ReadReg16(std::uint16_t reg, std::uint16_t& out);
    std::uint8_t ReadReg16Busy(std::uint16_t reg, std::uint16_t& out);
    std::uint8_t ReadReg32(std::uint16_t reg, std::uint32_t& out);  // first register high
    std::uint8_t ReadRegFloat(std::uint16_t reg, float& out);
    // A block read succeeds only when the reply carries exactly `count` words (its byte count
    // is 2 × count and the frame is that long); a shorter or inconsistent reply gives 2 and
    // stores nothing. `wordsCarried`, when given, receives what the reply's byte count
    // announced (0 when there was no usable reply).
    std::uint8_t ReadRegs(std::uint16_t reg, std::uint16_t count, std::uint16_t* out,
                          const ExchangeTiming& timing = {}, std::uint16_t* wordsCarried = nullptr);

    // Function 06.
    std::uint8_t WriteReg16(std::uint16_t reg, std::uint16_t value);
    std::uint8_t WriteReg16Busy(std::uint16_t reg, std::uint16_t value);
    // Function 16.
    std::uint8_t WriteReg32(std::uint16_t reg, std::uint32_t value);  // high word first
    std::uint8_t WriteRegPair(std::uint16_t reg, std::uint16_t first, std::uint16_t second);
    // A block write waits 1 s for its reply unless the caller gives its own poll limit.
    std::uint8_t WriteRegs(std::uint16_t reg, std::uint16_t count, const std::uint16_t* values,
                           std::uint16_t pollLimit = kPollLimitWriteRegs);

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

    // Write helpers: write the number typed in `field` and show exactly one message. A field
    // that holds no number, or whose value does not fit the register as the page reads it
    // back (`range`), sends nothing and shows "参数输入错误!".
    void WriteU16FromField(Form& page, int field, std::uint16_t reg);
    void WriteScaled16FromField(Form& page, int field, std::uint16_t reg, std::int32_t factor,
                                ValueRange range = ValueRange::Any);
    void WriteScaled32FromField(Form& page, int field, std::uint16_t reg, std::int32_t factor,
                                ValueRange range = ValueRange::Any);
    // successIcon: the 32-bit writes report success with the exclamation icon, a few pages
    // with the information icon.
    void WriteFloatFromField(Form& page, int field, std::uint16_t reg,
                             MessageIcon successIcon = MessageIcon::Exclamation);

    // The messages of a failed read and of a write, as the helpers show them.
    static void ShowReadFailure(Form& page, std::uint8_t result);
    static void ShowWriteResult(Form& page, std::uint8_t result, bool wide);
    static void ShowWriteResult(Form& page, std::uint8_t result, MessageIcon successIcon);
    // "参数输入错误!": what was typed cannot be written.
    static void ShowInputError(Form& page);

  private:
    // The reply to a request of function 03 of `words` words, judged.
    std::uint8_t CheckReadReply(std::span<const std::uint8_t> reply, std::uint16_t words,
                                std::uint16_t* wordsCarried = nullptr) const;
    // Sends a function 03 request and returns the reply, empty when none came.
    std::vector<std::uint8_t> ReadRegisters(std::uint16_t reg, std::uint16_t count,
                                            const ExchangeTiming& timing);
    std::uint8_t WriteSingle(std::uint16_t reg, std::uint16_t value);
    std::uint8_t WriteMultiple(std::uint16_t reg, std::uint16_t count, const std::uint16_t* values,
                               std::uint16_t pollLimit);

    // Notes a request's result in the record, when one is kept; returns the result.
    std::uint8_t Note(std::uint8_t result) const;
    // Notes the words of a good read, taken from its reply.
    void NoteRead(std::uint16_t reg, std::uint16_t count,
                  std::span<const std::uint8_t> reply) const;

    CLink* link_ = nullptr;
    mutable std::optional<OperationRecord> record_;
};
