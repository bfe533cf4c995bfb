#pragma once

#include <string>

#include "translatable.h"

namespace skelmar {

// A failure reason of the serial layer, in the window's language: the usual reasons (no
// permission, in use, not a serial device, missing, disconnected) in Chinese with the device
// name, anything else as the layer worded it (usually the operating system's text).
std::string PortFailureText(const std::string& reason);

// The same with the device name or address apart from its (marked) words, for a window that
// shows them in another language. Anything else is the format "%1" with the reason.
CoreText DescribePortFailure(const std::string& reason);

}  // namespace skelmar
