// SerialDevice: a port of this machine or a serial server on the network, chosen by the name
// given to Open. Every call goes to the transport that was chosen.

#include "serial_device.h"

#include "local_serial_device.h"
#include "network_address.h"
#include "network_device.h"

namespace serial {

SerialDevice::SerialDevice()
    : local_(std::make_unique<LocalSerialDevice>()),
      network_(std::make_unique<NetworkDevice>()),
      transport_(local_.get()) {}

SerialDevice::~SerialDevice() = default;

Status SerialDevice::Open(const std::string& name) {
    Close();
    transport_ = IsNetworkName(name) ? network_.get() : local_.get();
    return Transport().Open(name);
}

void SerialDevice::Close() {
    Transport().Close();
}

bool SerialDevice::IsOpen() const {
    return Transport().IsOpen();
}

const std::string& SerialDevice::Name() const {
    return Transport().Name();
}

bool SerialDevice::LineFixed() const {
    return Transport().LineFixed();
}

Status SerialDevice::Configure(const LineSettings& settings) {
    return Transport().Configure(settings);
}

Result<LineSettings> SerialDevice::CurrentSettings() const {
    return Transport().CurrentSettings();
}

Status SerialDevice::SetDtr(bool on) {
    return Transport().SetDtr(on);
}

Status SerialDevice::SetRts(bool on) {
    return Transport().SetRts(on);
}

Status SerialDevice::SetRs485Direction(bool on) {
    return Transport().SetRs485Direction(on);
}

Result<ModemLines> SerialDevice::ModemStatus() const {
    return Transport().ModemStatus();
}

Result<std::size_t> SerialDevice::BytesWaiting() const {
    return Transport().BytesWaiting();
}

Result<std::size_t> SerialDevice::Read(std::uint8_t* buffer, std::size_t maxBytes) {
    return Transport().Read(buffer, maxBytes);
}

WriteResult SerialDevice::Write(const std::uint8_t* data, std::size_t count,
                                std::chrono::milliseconds timeout) {
    return Transport().Write(data, count, timeout);
}

Status SerialDevice::Drain() {
    return Transport().Drain();
}

Status SerialDevice::Purge(bool input, bool output) {
    return Transport().Purge(input, output);
}

WaitResult SerialDevice::WaitReadable(std::chrono::microseconds timeout) {
    return Transport().WaitReadable(timeout);
}

void SerialDevice::Interrupt() {
    Transport().Interrupt();
}

Result<SavedState> SerialDevice::SaveState() const {
    return Transport().SaveState();
}

Status SerialDevice::RestoreState(const SavedState& state) {
    return Transport().RestoreState(state);
}

const SavedState& SerialDevice::StateAsFound() const {
    return Transport().StateAsFound();
}

}  // namespace serial
