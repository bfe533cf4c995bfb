#pragma once

// What carries the bytes of a SerialDevice: a port of this machine (LocalSerialDevice) or a
// serial server on the network (NetworkDevice). SerialDevice picks one by the name given to
// Open and hands it every call; each call means what it means on SerialDevice
// (serial_device.h), and a new way of reaching a line is one more class.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "line_settings.h"
#include "status.h"

namespace serial {

// The complete state of a port as the operating system keeps it (line settings,
// handshake, special characters, modem lines), opaque to the caller. Taken with
// SaveState and put back with RestoreState so that a program leaves a port as it found it.
struct SavedState {
    std::vector<std::uint8_t> bytes;
};

enum class WaitResult { Readable, Timeout, Interrupted, Error };

// The modem status lines the device reports, as inputs.
struct ModemLines {
    bool cts = false;
    bool dsr = false;
    bool dcd = false;  // carrier detect (RLSD)
    bool ri = false;   // ring indicator
    friend bool operator==(const ModemLines&, const ModemLines&) = default;
};

class SerialTransport {
  public:
    SerialTransport() = default;
    virtual ~SerialTransport() = default;
    SerialTransport(const SerialTransport&) = delete;
    SerialTransport& operator=(const SerialTransport&) = delete;

    virtual Status Open(const std::string& name) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual const std::string& Name() const = 0;
    // True while open on a line whose settings are not this end's to set (a raw TCP server).
    virtual bool LineFixed() const = 0;

    virtual Status Configure(const LineSettings& settings) = 0;
    virtual Result<LineSettings> CurrentSettings() const = 0;
    virtual Status SetDtr(bool on) = 0;
    virtual Status SetRts(bool on) = 0;
    virtual Status SetRs485Direction(bool on) = 0;
    virtual Result<ModemLines> ModemStatus() const = 0;

    virtual Result<std::size_t> BytesWaiting() const = 0;
    virtual Result<std::size_t> Read(std::uint8_t* buffer, std::size_t maxBytes) = 0;
    virtual WriteResult Write(const std::uint8_t* data, std::size_t count,
                              std::chrono::milliseconds timeout) = 0;
    virtual Status Drain() = 0;
    virtual Status Purge(bool input, bool output) = 0;
    virtual WaitResult WaitReadable(std::chrono::microseconds timeout) = 0;
    // The one call that may come from any thread, to end a WaitReadable in progress.
    virtual void Interrupt() = 0;

    virtual Result<SavedState> SaveState() const = 0;
    virtual Status RestoreState(const SavedState& state) = 0;
    virtual const SavedState& StateAsFound() const = 0;
};

}  // namespace serial
