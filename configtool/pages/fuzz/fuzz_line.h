#pragma once

// The line the page fuzz target's pages talk over: each exchange's reply is made from the
// fuzzer's bytes, in the order the exchanges come.

#include <cstddef>
#include <cstdint>

// Where the replies come from, read front to back; the page's own choices come from it too.
class FuzzStream {
  public:
    FuzzStream(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Empty() const { return at_ >= size_; }
    // The next byte, 0 once the bytes are used up.
    std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The stream the replaced exchange takes its replies from (nullptr: no reply).
void SetFuzzLine(FuzzStream* stream);
// How many exchanges were made since the last call.
std::size_t TakeExchangeCount();
