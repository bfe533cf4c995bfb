#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace sim {

// A way to misbehave, for one reply or for many. The parts combine: a fault can both split a
// reply and append garbage to it (set the fields of one factory's result). Set globally or for one
// register (then it applies to the Modbus requests that touch that register; a register fault wins
// over the global one).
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
    // Function 03 replies only, with a valid CRC: the byte count the reply declares is changed
    // by `byteCountChange`, and its data by `dataChange` bytes (negative: cut from the end;
    // positive: zero bytes added). The byte count stays within 0..255, the data at 0 or more.
    int byteCountChange = 0;
    int dataChange = 0;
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
    // A read answered with fewer registers than asked: byte count and data both
    // `missingBytes` short, consistent with each other.
    static Fault ShortReply(std::size_t missingBytes = 2) {
        return With([=](Fault& f) {
            f.byteCountChange = -static_cast<int>(missingBytes);
            f.dataChange = -static_cast<int>(missingBytes);
        });
    }
    // The byte count says what was asked (2n) but the data carries 2n + change bytes.
    static Fault WrongDataLength(int change) {
        return With([=](Fault& f) { f.dataChange = change; });
    }
    // The data is what was asked (2n bytes) but the byte count says 2n + change.
    static Fault WrongByteCount(int change) {
        return With([=](Fault& f) { f.byteCountChange = change; });
    }
    // Limits the fault to the next n replies: Fault::NoReply().Times(1).
    Fault Times(int n) && {
        times = n;
        return std::move(*this);
    }

    // True when the fault only reshapes read replies: it is then kept for the next function 03
    // request and leaves every other request alone (its Times count included).
    bool OnlyShapesReads() const {
        const bool shapes = byteCountChange != 0 || dataChange != 0;
        return shapes && !noReply && !corruptCrc && !replyAddress && exceptionCode == 0 &&
               splitAt == 0 && trailingGarbage.empty() && !turnaround;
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
