#include "orn_comm.h"

#include "frame_write.h"
#include "port_name.h"
#include "serial/network_address.h"
#include "tick_count.h"

namespace skelmar {

TOrnComm::TOrnComm() : lastSendTick_(TickCount()) {}

TOrnComm::~TOrnComm() {
    Close();
}

bool TOrnComm::Fail(const std::string& reason) {
    lastError_ = reason;
    return false;
}

bool TOrnComm::Check(const serial::Status& status) {
    if (!status)
        return Fail(status.reason());
    return true;
}

bool TOrnComm::Open(int portNumber) {
    return Open(PortNameForNumber(portNumber));
}

bool TOrnComm::Open(const std::string& name) {
    Close();
    portName_ = name;
    return Check(device_.Open(name));
}

void TOrnComm::Close() {
    if (!device_.IsOpen())
        return;
    device_.Drain();
    device_.Purge(true, true);
    device_.Close();
    pending_.reset();
}

bool TOrnComm::SetBaudRate(std::int32_t value, bool apply) {
    baudRate_ = value;
    return !apply || ApplyState();
}

bool TOrnComm::SetDataBits(std::uint8_t value, bool apply) {
    dataBits_ = value;
    return !apply || ApplyState();
}

bool TOrnComm::SetParity(std::uint8_t code, bool apply) {
    parity_ = code;
    return !apply || ApplyState();
}

bool TOrnComm::SetStopBits(std::uint8_t code, bool apply) {
    stopBits_ = code;
    return !apply || ApplyState();
}

bool TOrnComm::OnNetwork() const {
    return serial::IsNetworkName(portName_);
}

bool TOrnComm::ApplyState() {
    if (!device_.IsOpen())
        return Fail("the port is not open");
    if (device_.LineFixed())
        return true;
    // Out-of-range codes are refused here rather than passed on as settings no driver knows.
    if (baudRate_ <= 0)
        return Fail("the baud rate must be a positive number");
    if (dataBits_ < 5 || dataBits_ > 8)
        return Fail("data bits must be 5 to 8");
    if (parity_ > 4)
        return Fail("unknown parity code " + std::to_string(parity_));
    if (stopBits_ > 2)
        return Fail("unknown stop bits code " + std::to_string(stopBits_));
    serial::LineSettings settings;
    settings.baudRate = static_cast<std::uint32_t>(baudRate_);
    settings.dataBits = dataBits_;
    settings.parity = static_cast<serial::Parity>(parity_);
    settings.stopBits = static_cast<serial::StopBits>(stopBits_);
    // The device was opened raw with flow control off, and Configure keeps it so.
    return Check(device_.Configure(settings));
}

bool TOrnComm::SetDTR(bool on) {
    dtr_ = on;
    return Check(device_.SetDtr(on));
}

bool TOrnComm::SetRTS(bool on) {
    rts_ = on;
    return Check(device_.SetRts(on));
}

std::optional<serial::ModemLines> TOrnComm::ModemStatus() const {
    if (!device_.IsOpen())
        return std::nullopt;
    const serial::Result<serial::ModemLines> lines = device_.ModemStatus();
    if (!lines)
        return std::nullopt;
    return lines.value();
}

std::size_t TOrnComm::InQueueCount() {
    serial::Result<std::size_t> n = device_.BytesWaiting();
    if (!n) {
        Fail(n.reason());
        return 0;
    }
    return n.value();
}

std::chrono::milliseconds TOrnComm::WriteTimeout(std::size_t count) const {
    const std::uint64_t baud = baudRate_ > 0 ? static_cast<std::uint64_t>(baudRate_) : 9600u;
    constexpr std::uint64_t kBitsPerCharacter = 12;  // start, 8 data, parity, 2 stop at most
    const std::uint64_t lineMs = count * kBitsPerCharacter * 1000u / baud;
    return std::chrono::milliseconds(static_cast<std::int64_t>(2 * lineMs + 1000));
}

bool TOrnComm::Write(const std::uint8_t* buffer, std::size_t count) {
    const std::atomic<bool> never{false};
    const WriteOutcome outcome = WriteFrame(std::span(buffer, count), WriteTimeout(count), never);
    return outcome.ok() || Fail(outcome.reason);
}

TOrnComm::WriteOutcome TOrnComm::WriteFrame(std::span<const std::uint8_t> frame,
                                            std::chrono::milliseconds timeout,
                                            const std::atomic<bool>& cancel) {
    const WriteOutcome outcome = WriteWholeFrame(
        frame, timeout, cancel,
        [this](const std::uint8_t* data, std::size_t count, std::chrono::milliseconds left) {
            return device_.Write(data, count, left);
        });
    if (!cancel.load())
        device_.Drain();
    lastSendTick_ = TickCount();
    return outcome;
}

void TOrnComm::DiscardOutput() {
    device_.Purge(false, true);
}

bool TOrnComm::Read(std::uint8_t* buffer, std::size_t capacity, std::size_t& count) {
    count = 0;
    if (capacity == 0)
        return false;
    if (pending_) {
        buffer[count++] = *pending_;
        pending_.reset();
        ++buffer;
        --capacity;
    }
    const std::size_t queued = capacity == 0 ? 0 : InQueueCount();
    if (queued == 0)
        return count > 0;
    serial::Result<std::size_t> got = device_.Read(buffer, queued < capacity ? queued : capacity);
    if (!got) {
        Fail(got.reason());
        return count > 0;
    }
    count += got.value();
    return count > 0;
}

std::string TOrnComm::DisconnectedReason() const {
    return device_.Name() + " was disconnected";
}

void TOrnComm::NoteDisconnected() {
    Fail(DisconnectedReason());
}

bool TOrnComm::LineLost() {
    if (!device_.IsOpen() || pending_)
        return false;
    const std::string gone = DisconnectedReason();
    serial::Result<std::size_t> queued = device_.BytesWaiting();
    if (!queued)
        return !Fail(gone);  // a device that cannot even be asked has gone
    if (queued.value() > 0)
        return false;
    switch (device_.WaitReadable(std::chrono::microseconds(0))) {
        case serial::WaitResult::Error:
            return !Fail(gone);
        case serial::WaitResult::Readable:
            break;  // readable with nothing queued: an end of file or an error waits
        default:
            return false;
    }
    std::uint8_t byte = 0;
    serial::Result<std::size_t> got = device_.Read(&byte, 1);
    if (got && got.value() == 1) {
        pending_ = byte;  // a byte came in meanwhile: the line is alive
        return false;
    }
    return !Fail(gone);
}

bool TOrnComm::BackupPortState(SavedPortState& saved) {
    // The state from before the serial layer put the port in raw mode, so that restoring it
    // leaves the port exactly as the terminal found it (handshake settings included).
    if (!device_.IsOpen())
        return Fail("the port is not open");
    saved = device_.StateAsFound();
    return true;
}

bool TOrnComm::RestorePortState(const SavedPortState& saved) {
    return Check(device_.RestoreState(saved));
}

serial::Result<serial::LineSettings> TOrnComm::CurrentLineSettings() const {
    return device_.CurrentSettings();
}

serial::WaitResult TOrnComm::WaitReadable(std::chrono::microseconds timeout) {
    return device_.WaitReadable(timeout);
}

void TOrnComm::Interrupt() {
    device_.Interrupt();
}

}  // namespace skelmar
