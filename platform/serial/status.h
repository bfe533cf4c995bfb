#pragma once

#include <cstddef>
#include <string>
#include <utility>

namespace serial {

// What kind of failure a Status reports, so that a program can word it in its own language.
enum class Failure {
    Other,
    NotFound,         // no such device
    NoPermission,     // the user may not open it
    InUse,            // another program holds it
    NotSerial,        // the name is not a serial device
    SettingsRefused,  // the driver does not take the line settings
    Disconnected,     // the device went away while open (adapter pulled, peer closed)
    // RTS cannot switch the RS-485 direction here: the driver has no RS-485 mode (a
    // pseudo-terminal, most USB adapters on Linux), or a serial server on the network drives
    // its own line.
    Rs485Unsupported,
    // A serial server on the network:
    HostNotFound,       // the host name does not resolve
    ConnectionRefused,  // the host answered, but nothing listens at the port
    ConnectTimeout,     // no answer within the connect timeout
    HostUnreachable,    // no route to the host
    LineFixed,          // a raw TCP server: its line settings are set in the server alone
};

// The outcome of an operation on a serial device: success, or the reason it failed,
// worded for the person at the screen (it usually carries the operating system's text).
class Status {
  public:
    static Status Ok() { return Status(); }
    static Status Fail(std::string reason, Failure kind = Failure::Other) {
        return Status(std::move(reason), kind);
    }

    bool ok() const { return reason_.empty(); }
    explicit operator bool() const { return ok(); }
    const std::string& reason() const { return reason_; }
    Failure kind() const { return kind_; }

  private:
    Status() = default;
    Status(std::string reason, Failure kind) : reason_(std::move(reason)), kind_(kind) {
        if (reason_.empty())
            reason_ = "unknown error";
    }
    std::string reason_;
    Failure kind_ = Failure::Other;
};

// A value, or the reason there is none.
template <typename T>
class Result {
  public:
    Result(T value) : value_(std::move(value)) {}                      // NOLINT: implicit by design
    Result(Status failure) : value_(), status_(std::move(failure)) {}  // NOLINT

    bool ok() const { return status_.ok(); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return value_; }
    T& value() { return value_; }
    const std::string& reason() const { return status_.reason(); }
    const Status& status() const { return status_; }

  private:
    T value_;
    Status status_ = Status::Ok();
};

// How a write ended: the bytes the driver took, and, when that is not all of them, why it took
// no more (a timeout, an error, output discarded meanwhile). A failure still carries the count:
// what the driver took goes out, and the person at the screen is owed that number.
class WriteResult {
  public:
    WriteResult(std::size_t written) : written_(written) {}  // NOLINT: implicit by design
    WriteResult(Status failure, std::size_t written = 0)     // NOLINT
        : written_(written), status_(std::move(failure)) {}

    bool ok() const { return status_.ok(); }
    explicit operator bool() const { return ok(); }
    std::size_t written() const { return written_; }
    const std::string& reason() const { return status_.reason(); }
    const Status& status() const { return status_; }

  private:
    std::size_t written_ = 0;
    Status status_ = Status::Ok();
};

}  // namespace serial
