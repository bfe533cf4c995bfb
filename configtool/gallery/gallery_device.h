#pragma once

// A simulated device on a pseudo-terminal with the program's one link opened on it, as the
// main dialog leaves the link after discovery: g_port open at the device's speed,
// g_deviceAddress set, the receive thread running. Closed again when it goes.

#include <string>

#include "serial/status.h"
#include "simulator.h"

class GalleryDevice {
  public:
    GalleryDevice() = default;
    ~GalleryDevice();
    GalleryDevice(const GalleryDevice&) = delete;
    GalleryDevice& operator=(const GalleryDevice&) = delete;

    // Starts the device of `profile` and opens the link on it. Values hold still, so that the
    // pictures show the profile's values.
    serial::Status Start(const std::string& profile);

  private:
    sim::Simulator device_;
    bool linked_ = false;
};
