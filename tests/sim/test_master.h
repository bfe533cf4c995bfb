#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "serial/serial_device.h"

namespace simtest {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

// Appends the Modbus CRC with its own arithmetic (table-free, independent of the simulator).
Bytes WithCrc(Bytes frame);

// A minimal Modbus master on the device end of the simulator's pseudo-terminal.
class TestMaster {
  public:
    // Opens the port and sets it to baudRate, 8N1.
    TestMaster(const std::string& path, std::uint32_t baudRate);
    bool ok() const { return port_.IsOpen(); }
    bool SetBaudRate(std::uint32_t baudRate);
    void Close() { port_.Close(); }
    bool Reopen(const std::string& path, std::uint32_t baudRate);

    struct Chunk {
        Clock::time_point at;
        Bytes bytes;
    };
    struct Reply {
        Clock::time_point sent;  // request handed to the port
        std::vector<Chunk> chunks;
        Bytes Joined() const;
    };
    // Sends `request` and collects what comes back: waits up to `wait` for the first byte,
    // and ends after `quiet` without a byte.
    Reply Exchange(const Bytes& request,
                   std::chrono::milliseconds wait = std::chrono::milliseconds(300),
                   std::chrono::milliseconds quiet = std::chrono::milliseconds(40));
    Bytes Ask(const Bytes& request) { return Exchange(request).Joined(); }
    // Collects what comes without sending anything (nothing is purged): a late reply.
    Reply Listen(std::chrono::milliseconds wait, std::chrono::milliseconds quiet);
    // Sends `request` and reads until `length` bytes have come or `wait` has passed: quick
    // for many exchanges whose reply length is known.
    Bytes AskFor(const Bytes& request, std::size_t length,
                 std::chrono::milliseconds wait = std::chrono::milliseconds(1000));

  private:
    serial::SerialDevice port_;
};

}  // namespace simtest
