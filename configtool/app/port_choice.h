#pragma once

#include <vector>

#include "serial/serial_device.h"

// The ports the main dialog offers: on Windows COM1 to COM30 where present (the devices this
// program serves sit on those), elsewhere every serial port with hardware behind it.
std::vector<serial::PortInfo> PortsToOffer();
