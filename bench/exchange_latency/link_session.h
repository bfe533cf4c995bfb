#pragma once

#include <cstdint>
#include <string>

#include "link/link.h"
#include "serial/status.h"

// ravelto's link as the program sets it up after discovery: the port open at the device's
// speed, the receive thread running, requests addressed to the device.
serial::Status OpenLink(CLink& link, const std::string& path, std::uint32_t baudRate,
                        std::uint8_t address);
