#include "serial_port.h"

#include "serial/network_address.h"
#include "serial_reason.h"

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
    if (open_)
        Close();
}

void CSerialPort::SetParams(const std::string& portName, std::uint8_t byteSize, std::uint8_t parity,
                            std::uint8_t stopBits, std::uint32_t baudRate) {
    {
        std::lock_guard lock(textMutex_);
        portName_ = portName;
    }
    byteSize_ = byteSize;
    parity_ = parity;
    stopBits_ = stopBits;
    baudRate_ = baudRate;
}

bool CSerialPort::Open() {
    std::lock_guard io(ioMutex_);
    if (serial::Status s = device_.Open(portName_); !s) {
        SetLastError(s);
        return false;
    }
    device_.Purge(true, true);
    lineFixed_ = device_.LineFixed();
    if (!lineFixed_ && !ApplySettings()) {
        device_.Close();
        open_ = false;
        return false;
    }
    // A port that cannot switch the direction as asked is of no use for the bus: not opened.
    if (rs485Direction_) {
        if (serial::Status s = device_.SetRs485Direction(true); !s) {
            SetLastError(s);
            device_.Close();
            open_ = false;
            return false;
        }
    }
    SetLastError(serial::Status::Ok());
    lost_ = false;
    ++openCount_;
    {
        std::lock_guard lock(openMutex_);
        open_ = true;
    }
    openChanged_.notify_all();
    return true;
}

bool CSerialPort::OnNetwork() const {
    return serial::IsNetworkName(PortName());
}

bool CSerialPort::ApplySettings() {
    serial::Status s = device_.Configure(ToLineSettings(byteSize_, parity_, stopBits_, baudRate_));
    if (!s)
        SetLastError(s);
    return s.ok();
}

void CSerialPort::SetLastError(const serial::Status& failure) {
    std::lock_guard lock(textMutex_);
    lastError_ = SerialReasonText(failure, portName_, baudRate_);
}

std::string CSerialPort::LastError() const {
    std::lock_guard lock(textMutex_);
    return lastError_;
}

std::string CSerialPort::PortName() const {
    std::lock_guard lock(textMutex_);
    return portName_;
}

void CSerialPort::LoseLocked(const serial::Status& failure) {
    {
        std::lock_guard write(writeMutex_);
        device_.Close();
    }
    SetLastError(failure);
    lost_ = true;
    open_ = false;
}

bool CSerialPort::Close() {
    // A read in progress holds ioMutex_ while it waits; wake it so that Close never waits for
    // the line, then take the device away under the lock.
    closing_ = true;
    device_.Interrupt();
    {
        std::lock_guard io(ioMutex_);
        std::lock_guard write(writeMutex_);
        device_.Close();
        open_ = false;
        lost_ = false;
        lineFixed_ = false;
        closing_ = false;
    }
    return true;
}

std::uint32_t CSerialPort::Read(std::uint8_t* buffer, std::uint32_t maxBytes) {
    if (!open_ || closing_)
        return 0;
    std::lock_guard io(ioMutex_);
    if (!device_.IsOpen())
        return 0;
    serial::Result<std::size_t> n = device_.Read(buffer, maxBytes);
    if (!n.ok()) {
        if (n.status().kind() == serial::Failure::Disconnected)
            LoseLocked(n.status());
        return 0;
    }
    return static_cast<std::uint32_t>(n.value());
}

bool CSerialPort::Write(const std::uint8_t* buffer, std::uint32_t count) {
    if (!open_)
        return false;
    // The receive thread closes a device that went away while this thread may be writing:
    // the descriptor must not be closed, and perhaps reused, under a write.
    std::lock_guard write(writeMutex_);
    return device_.Write(buffer, count, std::chrono::milliseconds(1000)).ok();
}

serial::WaitResult CSerialPort::WaitForInput(std::chrono::microseconds timeout) {
    if (!open_ || closing_)
        return serial::WaitResult::Interrupted;
    std::lock_guard io(ioMutex_);
    if (closing_)
        return serial::WaitResult::Interrupted;
    // Closed in between by Close: not a failure of the device.
    if (!device_.IsOpen())
        return serial::WaitResult::Interrupted;
    const serial::WaitResult result = device_.WaitReadable(timeout);
    if (result == serial::WaitResult::Error) {
        // Hang-up or error on an open device: it went away. Close it here, so that the receive
        // thread sleeps until the port is opened again instead of spinning on it.
        LoseLocked(serial::Status::Fail("hung up", serial::Failure::Disconnected));
    }
    return result;
}

void CSerialPort::WaitUntilOpen(std::chrono::milliseconds timeout) {
    std::unique_lock lock(openMutex_);
    openChanged_.wait_for(lock, timeout, [this] { return open_.load() || wakeRequested_; });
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
