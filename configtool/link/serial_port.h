#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

#include "serial/serial_device.h"

// The one serial port of the configuration program. Opened by discovery, read only by the
// receive thread, written by the command thread. A port is named as the system names it:
// "COM3" on Windows, a device path such as /dev/ttyUSB0 or a pseudo-terminal on Linux, or is a
// serial server on the network, "tcp://HOST:PORT" or "rfc2217://HOST:PORT".
class CSerialPort {
  public:
    CSerialPort() = default;
    virtual ~CSerialPort();
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // Stores the port and line settings for the next Open. parity and stopBits are the
    // Windows codes: parity 0 none, 1 odd, 2 even, 3 mark, 4 space; stop bits 0 one,
    // 1 one and a half, 2 two.
    void SetParams(const std::string& portName, std::uint8_t byteSize, std::uint8_t parity,
                   std::uint8_t stopBits, std::uint32_t baudRate);
    // RTS as the RS-485 converter's transmit enable (serial::SerialDevice::SetRs485Direction),
    // for the next Open; off leaves RTS to the driver as the port was found. Discovery, which
    // sets only the speed, keeps it.
    void SetRs485Direction(bool on) { rs485Direction_ = on; }
    bool Rs485Direction() const { return rs485Direction_; }

    // Opens and configures the port, RS-485 direction control included when asked for; on
    // failure the port is closed and LastError() says why. IsOpen() is true after a success
    // and as it was when the device cannot be opened.
    bool Open();
    // Closes the port; waits for a read in progress on the receive thread to finish first.
    // A port closed on purpose is no longer counted as lost.
    bool Close();
    bool ApplySettings();

    // Bytes already received, at most maxBytes; never waits for the line.
    std::uint32_t Read(std::uint8_t* buffer, std::uint32_t maxBytes);
    // Hands the bytes to the driver; returns once they are taken or after 1000 ms.
    bool Write(const std::uint8_t* buffer, std::uint32_t count);

    // For the receive thread: waits until bytes arrive, the timeout passes or the port is being
    // closed. Returns false when the port is not open or the device failed.
    serial::WaitResult WaitForInput(std::chrono::microseconds timeout);
    // For the receive thread: waits until the port is open (or the timeout passes).
    void WaitUntilOpen(std::chrono::milliseconds timeout);
    // Wakes the receive thread out of either wait (used when it is told to stop).
    void WakeReader();

    // How many times the port has been opened: the receive thread tells by it that the port
    // was closed and opened again while it was not looking.
    unsigned OpenCount() const { return openCount_; }

    // A copy: the status bar and the port list read it while a command may be changing it.
    std::string PortName() const;
    std::uint32_t BaudRate() const { return baudRate_; }
    std::uint8_t Parity() const { return parity_; }
    std::uint8_t StopBits() const { return stopBits_; }
    // The bits a character takes on the line: start, data, parity and stop bits (1.5 as 2).
    std::uint32_t CharacterBits() const {
        return 1U + byteSize_ + (parity_ != 0 ? 1U : 0U) + (stopBits_ == 0 ? 1U : 2U);
    }
    // Why the last Open failed or why the port was lost, in the window's language.
    std::string LastError() const;

    // True when the port is a serial server on the network (by its name, open or not).
    bool OnNetwork() const;
    // True while open on a raw TCP server: the line runs at the server's settings, and the
    // ones given to SetParams are not applied (nor can be).
    bool LineFixed() const { return lineFixed_; }

    // True after the device failed while open (adapter pulled: hang-up or I/O error). The
    // receive thread then closed it; Open with the same settings takes it up again.
    bool IsLost() const { return lost_; }

    // True while the port is open and configured: from Open until Close, or until the
    // receive thread finds the device gone. Any thread may ask.
    bool IsOpen() const { return open_; }

  private:
    void SetLastError(const serial::Status& failure);
    // Called with ioMutex_ held when the device failed under the receive thread.
    void LoseLocked(const serial::Status& failure);

    serial::SerialDevice device_;
    std::string portName_;
    std::uint8_t byteSize_ = 8;
    std::atomic<std::uint8_t> parity_{0};
    std::atomic<std::uint8_t> stopBits_{0};
    std::atomic<std::uint32_t> baudRate_{9600};
    std::atomic<bool> rs485Direction_{false};
    mutable std::mutex textMutex_;  // portName_ and lastError_ are read by every thread
    std::string lastError_;
    std::atomic<bool> lost_{false};
    std::atomic<bool> lineFixed_{false};

    std::mutex ioMutex_;     // keeps Close apart from a read in progress
    std::mutex writeMutex_;  // keeps closing the device apart from a write in progress
    std::atomic<bool> open_{false};
    std::atomic<bool> closing_{false};
    std::atomic<unsigned> openCount_{0};
    std::mutex openMutex_;
    std::condition_variable openChanged_;
    bool wakeRequested_ = false;
};
