#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace sim {

// A way to misbehave, for one reply or for many. The parts combine: a fault can both split a
// reply and append garbage to it. Set globally or for one register (then it applies to the
// Modbus requests that touch that register; a register fault wins over the global one).
struct Fault {
    // The device does not react at all: nothing is executed, nothing is sent.
    bool noReply = false;
    // The reply's CRC is wrong.
    bool corruptCrc = false;
    // The reply carries this slave address instead of the device's own (Modbus only).
    std::optional<std::uint8_t> replyAddress;
    // Non-zero: the request is refused with this Modbus exception code; nothing is executed.
    std::uint8_t exceptionCode = 0;
    // Non-zero: the reply leaves in two bursts, this many bytes first, then `splitGap` of
    // silence on the line, then the rest.
    std::size_t splitAt = 0;
    std::chrono::microseconds splitGap{0};
    // Bytes sent right after the valid reply.
    std::vector<std::uint8_t> trailingGarbage;
    // Replaces the device's turnaround (end of request to first reply bit).
    std::optional<std::chrono::microseconds> turnaround;
    // How many more replies the fault applies to; negative: until cleared.
    int times = -1;

    static Fault NoReply() {
        return With([](Fault& f) { f.noReply = true; });
    }
    static Fault BadCrc() {
        return With([](Fault& f) { f.corruptCrc = true; });
    }
    static Fault FromAddress(std::uint8_t address) {
        return With([=](Fault& f) { f.replyAddress = address; });
    }
    static Fault Exception(std::uint8_t code) {
        return With([=](Fault& f) { f.exceptionCode = code; });
    }
    static Fault Split(std::size_t firstBytes, std::chrono::microseconds gap) {
        return With([=](Fault& f) {
            f.splitAt = firstBytes;
            f.splitGap = gap;
        });
    }
    static Fault Garbage(std::vector<std::uint8_t> bytes) {
        return With([&](Fault& f) { f.trailingGarbage = std::move(bytes); });
    }
    static Fault SlowTurnaround(std::chrono::microseconds delay) {
        return With([=](Fault& f) { f.turnaround = delay; });
    }
    // Limits the fault to the next n replies: Fault::NoReply().Times(1).
    Fault Times(int n) && {
        times = n;
        return std::move(*this);
    }

  private:
    template <typename F>
    static Fault With(F&& set) {
        Fault f;
        set(f);
        return f;
    }
};

}  // namespace sim
