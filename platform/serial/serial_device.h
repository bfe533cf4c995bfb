#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "line_settings.h"
#include "serial_transport.h"
#include "status.h"

namespace serial {

// One serial device, opened exclusively. A device is named by its path on POSIX
// systems ("/dev/ttyUSB0", a pseudo-terminal) and by "COMn" on Windows. A serial server on the
// network is named by its address, "tcp://HOST:PORT" or "rfc2217://HOST:PORT"
// (network_address.h); Open then connects within 3 s, and a raw TCP server refuses what only
// the server sets (Configure, the modem lines) with Failure::LineFixed. Open picks the
// SerialTransport by the name (serial_transport.h) and every call goes to it.
//
// Threading: Interrupt() may be called from any thread to wake a WaitReadable in
// progress; every other call must be kept apart by the caller.
class SerialDevice {
  public:
    SerialDevice();
    ~SerialDevice();
    SerialDevice(const SerialDevice&) = delete;
    SerialDevice& operator=(const SerialDevice&) = delete;

    // Opens the device in raw mode without changing its line settings.
    Status Open(const std::string& name);
    void Close();
    bool IsOpen() const;
    const std::string& Name() const;
    // True while open on a raw TCP server, whose line settings are the server's.
    bool LineFixed() const;

    // Applies all four settings or none: a refused combination leaves the device as it was.
    Status Configure(const LineSettings& settings);
    Result<LineSettings> CurrentSettings() const;

    Status SetDtr(bool on);
    Status SetRts(bool on);
    // RTS as the transmit enable of an RS-485 converter: raised by the driver while bytes go
    // out, dropped once the last has left (Linux: the kernel's RS-485 mode; Windows:
    // RTS_CONTROL_TOGGLE), kept through Configure. Off, and at Close, the port's RS-485 state
    // is put back as it was found. Where the driver cannot (Failure::Rs485Unsupported, the
    // reason naming the port) nothing changes and the device stays open. A serial server on
    // the network switches its own line: turning it on there is refused the same way.
    Status SetRs485Direction(bool on);
    // The modem status lines; fails on a device that has none (a pseudo-terminal).
    Result<ModemLines> ModemStatus() const;

    // Bytes received and waiting in the driver.
    Result<std::size_t> BytesWaiting() const;
    // Reads what is there, up to maxBytes, without waiting for more.
    Result<std::size_t> Read(std::uint8_t* buffer, std::size_t maxBytes);
    // Hands all bytes to the driver in as few calls as it takes, waiting at most timeout for
    // room in its queue. A write that stops short (timeout, error, Purge of the output) says
    // how many bytes the driver took. Purge(output) from another thread ends a write that is
    // waiting.
    WriteResult Write(const std::uint8_t* data, std::size_t count,
                      std::chrono::milliseconds timeout);
    // Waits until everything written has left the port.
    Status Drain();
    Status Purge(bool input, bool output);

    // Waits until bytes can be read, the timeout passes, or Interrupt() is called.
    // A negative timeout waits without limit.
    WaitResult WaitReadable(std::chrono::microseconds timeout);
    void Interrupt();

    Result<SavedState> SaveState() const;
    Status RestoreState(const SavedState& state);
    // The state the port had before Open put it in raw (binary) mode, so that a program can
    // leave the port exactly as it found it.
    const SavedState& StateAsFound() const;

  private:
    SerialTransport& Transport() const { return *transport_.load(); }

    // One transport of each kind, kept for the device's life: Interrupt may come from any
    // thread, and a program may ask about the port while another thread opens it (a connect
    // takes seconds), so the one Open turns away from must not go while a call is still on it.
    std::unique_ptr<SerialTransport> local_;
    std::unique_ptr<SerialTransport> network_;
    // The one the name given to Open chose; the local one, not open, before any Open.
    std::atomic<SerialTransport*> transport_;
};

// A serial port present on this machine, for the port lists of the programs.
struct PortInfo {
    std::string name;         // what Open takes: "/dev/ttyUSB0" or "COM3"
    std::string description;  // "USB-Serial CH340", empty when nothing is known
};

// Ports that have hardware behind them, sorted by name in natural order (ttyS2 before ttyS10).
std::vector<PortInfo> ListPorts();

}  // namespace serial
