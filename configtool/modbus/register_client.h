#pragma once

// Modbus RTU register access to the device at the address of the client's link, and the
// helpers that bind a register to a dialog field.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "form/form.h"
#include "link/exchange.h"

class CLink;

// What became of a register operation.
enum class RegisterOutcome {
    Ok,           // success, out-values written
    PortClosed,   // the port is not open, nothing was sent
    NoReply,      // no reply in time, a reply of 3 bytes or less, a reply from another address
                  // or with another function, or a function 16 reply that does not repeat the
                  // request
    CheckFailed,  // a CRC error, or a function 06 echo that differs from the request
    Refused,      // the device refused the request with a Modbus exception
};

struct RegisterResult {
    RegisterOutcome outcome = RegisterOutcome::Ok;
    std::uint8_t exception = 0;  // of a refusal: the Modbus exception code, 0x01..0x7F

    // Every outcome but a refusal is the whole result: `return RegisterOutcome::NoReply;`.
    constexpr RegisterResult(RegisterOutcome what = RegisterOutcome::Ok) : outcome(what) {}
    static constexpr RegisterResult Refused(std::uint8_t code) {
        RegisterResult r(RegisterOutcome::Refused);
        r.exception = code;
        return r;
    }

    bool ok() const { return outcome == RegisterOutcome::Ok; }
    bool operator==(const RegisterResult&) const = default;
};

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
    RegisterResult ReadReg16(std::uint16_t reg, std::uint16_t& out);
    RegisterResult ReadReg16Busy(std::uint16_t reg, std::uint16_t& out);
    RegisterResult ReadReg32(std::uint16_t reg, std::uint32_t& out);  // first register high
    RegisterResult ReadRegFloat(std::uint16_t reg, float& out);
    // A block read succeeds only when the reply carries exactly `count` words (its byte count
    // is 2 × count and the frame is that long); a shorter or inconsistent reply is NoReply and
    // stores nothing. `wordsCarried`, when given, receives what the reply's byte count
    // announced (0 when there was no usable reply).
    RegisterResult ReadRegs(std::uint16_t reg, std::uint16_t count, std::uint16_t* out,
                            const ExchangeTiming& timing = {},
                            std::uint16_t* wordsCarried = nullptr);

    // Function 06.
    RegisterResult WriteReg16(std::uint16_t reg, std::uint16_t value);
    RegisterResult WriteReg16Busy(std::uint16_t reg, std::uint16_t value);
    // Function 16.
    RegisterResult WriteReg32(std::uint16_t reg, std::uint32_t value);  // high word first
    RegisterResult WriteRegPair(std::uint16_t reg, std::uint16_t first, std::uint16_t second);
    // A block write waits 1 s for its reply unless the caller gives its own poll limit.
    RegisterResult WriteRegs(std::uint16_t reg, std::uint16_t count, const std::uint16_t* values,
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
    static void ShowReadFailure(Form& page, RegisterResult result);
    static void ShowWriteResult(Form& page, RegisterResult result, bool wide);
    static void ShowWriteResult(Form& page, RegisterResult result, MessageIcon successIcon);
    // "参数输入错误!": what was typed cannot be written.
    static void ShowInputError(Form& page);

  private:
    // The reply to a request of function 03 of `words` words, judged.
    RegisterResult CheckReadReply(std::span<const std::uint8_t> reply, std::uint16_t words,
                                  std::uint16_t* wordsCarried = nullptr) const;
    // Sends a function 03 request and returns the reply, empty when none came.
    std::vector<std::uint8_t> ReadRegisters(std::uint16_t reg, std::uint16_t count,
                                            const ExchangeTiming& timing);
    RegisterResult WriteSingle(std::uint16_t reg, std::uint16_t value);
    RegisterResult WriteMultiple(std::uint16_t reg, std::uint16_t count,
                                 const std::uint16_t* values, std::uint16_t pollLimit);

    // Notes a request's result in the record, when one is kept; returns the result.
    RegisterResult Note(RegisterResult result) const;
    // Notes the words of a good read, taken from its reply.
    void NoteRead(std::uint16_t reg, std::uint16_t count,
                  std::span<const std::uint8_t> reply) const;

    CLink* link_ = nullptr;
    mutable std::optional<OperationRecord> record_;
};
