#include "gallery_device.h"

#include <chrono>

#include "link/link_state.h"
#include "link/receive_thread.h"

namespace {

constexpr std::uint8_t kAddress = 1;
// The fastest rate the devices know and a short turnaround: a page's reads take milliseconds.
constexpr std::uint32_t kBaudRate = 115200;
constexpr std::chrono::microseconds kTurnaround{500};

}  // namespace

serial::Status GalleryDevice::Start(const std::string& profile) {
    sim::Options options;
    options.profile = profile;
    options.address = kAddress;
    options.baudRate = kBaudRate;
    options.turnaround = kTurnaround;
    options.liveValues = false;
    if (serial::Status s = device_.Start(options); !s)
        return serial::Status::Fail("simulated device " + profile + ": " + s.reason());

    ResetLink();
    g_deviceAddress = kAddress;
    g_port.SetParams(device_.DevicePath(), 8, 0, 0, kBaudRate);
    if (!g_port.Open())
        return serial::Status::Fail("cannot open " + device_.DevicePath() + ": " +
                                    g_port.LastError());
    StartReceiveThread();
    linked_ = true;
    return serial::Status::Ok();
}

GalleryDevice::~GalleryDevice() {
    if (linked_) {
        g_port.Close();
        StopReceiveThread();
    }
    device_.Stop();
}
