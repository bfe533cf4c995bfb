// SerialDevice: a port of this machine or a serial server on the network, chosen by the name
// given to Open. Every call goes to the one that was opened.

#include "serial_device.h"

#include <atomic>

#include "local_serial_device.h"
#include "network_address.h"
#include "network_device.h"

namespace serial {

struct SerialDevice::Impl {
    LocalSerialDevice local;
    NetworkDevice network;
    // Read by Interrupt on any thread; changed only by Open, which the caller keeps apart
    // from the waits that Interrupt ends.
    std::atomic<bool> onNetwork{false};
};

// Calls the member on whichever device is in use.
#define SERIAL_DEVICE_FORWARD(call) (impl_->onNetwork ? impl_->network.call : impl_->local.call)

SerialDevice::SerialDevice() : impl_(std::make_unique<Impl>()) {}

SerialDevice::~SerialDevice() = default;

Status SerialDevice::Open(const std::string& name) {
    Close();
    impl_->onNetwork = IsNetworkName(name);
    return SERIAL_DEVICE_FORWARD(Open(name));
}

void SerialDevice::Close() {
    impl_->local.Close();
    impl_->network.Close();
}

bool SerialDevice::IsOpen() const {
    return SERIAL_DEVICE_FORWARD(IsOpen());
}

const std::string& SerialDevice::Name() const {
    return SERIAL_DEVICE_FORWARD(Name());
}

bool SerialDevice::LineFixed() const {
    return impl_->onNetwork && impl_->network.IsOpen() && impl_->network.LineFixed();
}

Status SerialDevice::Configure(const LineSettings& settings) {
    return SERIAL_DEVICE_FORWARD(Configure(settings));
}

Result<LineSettings> SerialDevice::CurrentSettings() const {
    return SERIAL_DEVICE_FORWARD(CurrentSettings());
}

Status SerialDevice::SetDtr(bool on) {
    return SERIAL_DEVICE_FORWARD(SetDtr(on));
}

Status SerialDevice::SetRts(bool on) {
    return SERIAL_DEVICE_FORWARD(SetRts(on));
}

Status SerialDevice::SetRs485Direction(bool on) {
    return SERIAL_DEVICE_FORWARD(SetRs485Direction(on));
}

Result<ModemLines> SerialDevice::ModemStatus() const {
    return SERIAL_DEVICE_FORWARD(ModemStatus());
}

Result<std::size_t> SerialDevice::BytesWaiting() const {
    return SERIAL_DEVICE_FORWARD(BytesWaiting());
}

Result<std::size_t> SerialDevice::Read(std::uint8_t* buffer, std::size_t maxBytes) {
    return SERIAL_DEVICE_FORWARD(Read(buffer, maxBytes));
}

WriteResult SerialDevice::Write(const std::uint8_t* data, std::size_t count,
                                std::chrono::milliseconds timeout) {
    return SERIAL_DEVICE_FORWARD(Write(data, count, timeout));
}

Status SerialDevice::Drain() {
    return SERIAL_DEVICE_FORWARD(Drain());
}

Status SerialDevice::Purge(bool input, bool output) {
    return SERIAL_DEVICE_FORWARD(Purge(input, output));
}

WaitResult SerialDevice::WaitReadable(std::chrono::microseconds timeout) {
    return SERIAL_DEVICE_FORWARD(WaitReadable(timeout));
}

void SerialDevice::Interrupt() {
    SERIAL_DEVICE_FORWARD(Interrupt());
}

Result<SavedState> SerialDevice::SaveState() const {
    return SERIAL_DEVICE_FORWARD(SaveState());
}

Status SerialDevice::RestoreState(const SavedState& state) {
    return SERIAL_DEVICE_FORWARD(RestoreState(state));
}

const SavedState& SerialDevice::StateAsFound() const {
    return SERIAL_DEVICE_FORWARD(StateAsFound());
}

#undef SERIAL_DEVICE_FORWARD

}  // namespace serial
