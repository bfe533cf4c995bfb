#pragma once

#include <string>

namespace skelmar {

// The device name of COM port number n (1 to 255 in the port list): "COMn" on Windows; on
// Linux the on-board serial port of the same position, /dev/ttyS(n-1), as COM1 is ttyS0.
std::string PortNameForNumber(int n);

// True where ports are named by number alone (Windows: COM1 to COM255), so that a fixed list
// offers them all; elsewhere ports are device paths.
bool PortsAreNumbered();

}  // namespace skelmar
