#pragma once

// A simulated device on a pseudo-terminal with a link opened on it, as the main dialog leaves
// its link after discovery: the port open at the device's speed, the address set, the receive
// thread running. Closed again when it goes.

#include <string>

#include "link/link.h"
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
    CLink& Link() { return link_; }

  private:
    sim::Simulator device_;
    CLink link_;
};
