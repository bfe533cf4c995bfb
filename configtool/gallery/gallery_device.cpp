/*
 * Starts a simulated device and opens a link on its port, then shuts both down on destruction. The
 * device has to start first, because its DevicePath is the port the link opens.
 */
#include "gallery_device.h"

#include <chrono>

namespace {

constexpr std::uint8_t kAddress = 1;
// The fastest rate the devices know and a short turnaround: a page's reads take milliseconds.
constexpr std::uint32_t kBaudRate = 115200;
constexpr std::chrono::microseconds kTurnaround{500};

}  // namespace

serial::Status GalleryDevice::Start(const std::string& profile) {
    sim::Options options;
    options.profile = profile;
    // The link gets the same address and rate below, so both ends agree.
    options.address = kAddress;
    options.baudRate = kBaudRate;
    options.turnaround = kTurnaround;
    options.liveValues = false;
    if (serial::Status s = device_.Start(options); !s)
        return serial::Status::Fail("simulated device " + profile + ": " + s.reason());

    link_.SetAddress(kAddress);
    link_.Port().SetParams(device_.DevicePath(), 8, 0, 0, kBaudRate);
    if (!link_.Open())
        return serial::Status::Fail("cannot open " + device_.DevicePath() + ": " +
                                    link_.Port().LastError());
    return serial::Status::Ok();
}

GalleryDevice::~GalleryDevice() {
    // The link goes before the device whose port it uses.
    link_.Close();
    link_.StopReceiving();
    device_.Stop();
}
