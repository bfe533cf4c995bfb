#include "serial_port.h"

namespace {

serial::LineSettings ToLineSettings(std::uint8_t byteSize, std::uint8_t parity,
                                    std::uint8_t stopBits, std::uint32_t baudRate) {
    serial::LineSettings s;
    s.baudRate = baudRate;
    s.dataBits = byteSize;
    s.parity = parity <= 4 ? static_cast<serial::Parity>(parity) : serial::Parity::None;
    s.stopBits = stopBits == 1   ? serial::StopBits::OnePointFive
                 : stopBits == 2 ? serial::StopBits::Two
                                 : serial::StopBits::One;
    return s;
}

}  // namespace

CSerialPort::~CSerialPort() {
    if (IsOpen)
        Close();
}

void CSerialPort::SetParams(const std::string& portName, std::uint8_t byteSize, std::uint8_t parity,
                            std::uint8_t stopBits, std::uint32_t baudRate) {
    portName_ = portName;
    byteSize_ = byteSize;
    parity_ = parity;
    stopBits_ = stopBits;
    baudRate_ = baudRate;
}

bool CSerialPort::Open() {
    std::lock_guard io(ioMutex_);
    if (serial::Status s = device_.Open(portName_); !s) {
        lastError_ = s.reason();
        return false;
    }
    device_.Purge(true, true);
    if (!ApplySettings()) {
        device_.Close();
        IsOpen = 0;
        return false;
    }
    lastError_.clear();
    ++openCount_;
    {
        std::lock_guard lock(openMutex_);
        IsOpen = 1;
    }
    openChanged_.notify_all();
    return true;
}

bool CSerialPort::ApplySettings() {
    serial::Status s = device_.Configure(ToLineSettings(byteSize_, parity_, stopBits_, baudRate_));
    if (!s)
        lastError_ = s.reason();
    return s.ok();
}

bool CSerialPort::Close() {
    // A read in progress holds ioMutex_ while it waits; wake it so that Close never waits for
    // the line, then take the device away under the lock.
    closing_ = true;
    device_.Interrupt();
    {
        std::lock_guard io(ioMutex_);
        device_.Close();
        IsOpen = 0;
        closing_ = false;
    }
    return true;
}

std::uint32_t CSerialPort::Read(std::uint8_t* buffer, std::uint32_t maxBytes) {
    if (!IsOpen || closing_)
        return 0;
    std::lock_guard io(ioMutex_);
    if (!device_.IsOpen())
        return 0;
    serial::Result<std::size_t> n = device_.Read(buffer, maxBytes);
    return n.ok() ? static_cast<std::uint32_t>(n.value()) : 0;
}

bool CSerialPort::Write(const std::uint8_t* buffer, std::uint32_t count) {
    if (!IsOpen)
        return false;
    return device_.Write(buffer, count, std::chrono::milliseconds(1000)).ok();
}

serial::WaitResult CSerialPort::WaitForInput(std::chrono::microseconds timeout) {
    if (!IsOpen || closing_)
        return serial::WaitResult::Interrupted;
    std::lock_guard io(ioMutex_);
    if (closing_)
        return serial::WaitResult::Interrupted;
    if (!device_.IsOpen())
        return serial::WaitResult::Error;
    return device_.WaitReadable(timeout);
}

void CSerialPort::WaitUntilOpen(std::chrono::milliseconds timeout) {
    std::unique_lock lock(openMutex_);
    openChanged_.wait_for(lock, timeout, [this] { return IsOpen.load() != 0 || wakeRequested_; });
    wakeRequested_ = false;
}

void CSerialPort::WakeReader() {
    {
        std::lock_guard lock(openMutex_);
        wakeRequested_ = true;
    }
    openChanged_.notify_all();
    device_.Interrupt();
}
