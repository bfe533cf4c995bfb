#pragma once

// A serial device of this machine: a port with a driver behind it, or a pseudo-terminal.
// SerialDevice uses one of these unless its name is a network address. One implementation per
// operating system (serial_device_posix.cpp, serial_device_win32.cpp); the calls mean what
// they mean on SerialDevice.

#include <memory>

#include "serial_transport.h"

namespace serial {

class LocalSerialDevice final : public SerialTransport {
  public:
    LocalSerialDevice();
    ~LocalSerialDevice() override;

    Status Open(const std::string& name) override;
    void Close() override;
    bool IsOpen() const override;
    const std::string& Name() const override;
    // The line is this end's to set.
    bool LineFixed() const override { return false; }
    Status Configure(const LineSettings& settings) override;
    Result<LineSettings> CurrentSettings() const override;
    Status SetDtr(bool on) override;
    Status SetRts(bool on) override;
    Status SetRs485Direction(bool on) override;
    Result<ModemLines> ModemStatus() const override;
    Result<std::size_t> BytesWaiting() const override;
    Result<std::size_t> Read(std::uint8_t* buffer, std::size_t maxBytes) override;
    WriteResult Write(const std::uint8_t* data, std::size_t count,
                      std::chrono::milliseconds timeout) override;
    Status Drain() override;
    Status Purge(bool input, bool output) override;
    WaitResult WaitReadable(std::chrono::microseconds timeout) override;
    void Interrupt() override;
    Result<SavedState> SaveState() const override;
    Status RestoreState(const SavedState& state) override;
    const SavedState& StateAsFound() const override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace serial
