#pragma once

#include <string>
#include <utility>

namespace serial {

// The outcome of an operation on a serial device: success, or the reason it failed,
// worded for the person at the screen (it usually carries the operating system's text).
class Status {
  public:
    static Status Ok() { return Status(); }
    static Status Fail(std::string reason) { return Status(std::move(reason)); }

    bool ok() const { return reason_.empty(); }
    explicit operator bool() const { return ok(); }
    const std::string& reason() const { return reason_; }

  private:
    Status() = default;
    explicit Status(std::string reason) : reason_(std::move(reason)) {
        if (reason_.empty())
            reason_ = "unknown error";
    }
    std::string reason_;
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

}  // namespace serial
