#pragma once

// A serial device of this machine: a port with a driver behind it, or a pseudo-terminal.
// SerialDevice hands every call to one of these unless its name is a network address. One
// implementation per operating system (serial_device_posix.cpp, serial_device_win32.cpp);
// the calls mean what they mean on SerialDevice.

#include "serial_device.h"

namespace serial {

class LocalSerialDevice {
  public:
    LocalSerialDevice();
    ~LocalSerialDevice();
    LocalSerialDevice(const LocalSerialDevice&) = delete;
    LocalSerialDevice& operator=(const LocalSerialDevice&) = delete;

    Status Open(const std::string& name);
    void Close();
    bool IsOpen() const;
    const std::string& Name() const;
    Status Configure(const LineSettings& settings);
    Result<LineSettings> CurrentSettings() const;
    Status SetDtr(bool on);
    Status SetRts(bool on);
    Status SetRs485Direction(bool on);
    Result<ModemLines> ModemStatus() const;
    Result<std::size_t> BytesWaiting() const;
    Result<std::size_t> Read(std::uint8_t* buffer, std::size_t maxBytes);
    WriteResult Write(const std::uint8_t* data, std::size_t count,
                      std::chrono::milliseconds timeout);
    Status Drain();
    Status Purge(bool input, bool output);
    WaitResult WaitReadable(std::chrono::microseconds timeout);
    void Interrupt();
    Result<SavedState> SaveState() const;
    Status RestoreState(const SavedState& state);
    const SavedState& StateAsFound() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace serial
