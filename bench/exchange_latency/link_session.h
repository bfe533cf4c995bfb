#pragma once

#include <cstdint>
#include <string>

#include "serial/status.h"

// ravelto's link as the program sets it up after discovery: the port open at the device's
// speed, the receive thread running, requests addressed to the device.
serial::Status OpenLink(const std::string& path, std::uint32_t baudRate, std::uint8_t address);
// Closes the port and stops the receive thread.
void CloseLink();
