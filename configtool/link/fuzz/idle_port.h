#pragma once

// For the fuzz targets whose exchange is replaced: the port opened for real, on a
// pseudo-terminal that nobody writes to, so that the link, the register client and the pages
// find it open as they would with a device behind it. Only the port opens; the link's receive
// thread is not started, and the replaced exchange never touches the line.

#include <fcntl.h>
#include <stdlib.h>

#include "link/serial_port.h"

// False when the system has no pseudo-terminal to give.
inline bool OpenIdlePort(CSerialPort& port) {
    // One for the whole run; the master stays open so that the port can be opened again.
    static const int master = [] {
        const int fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        return fd >= 0 && ::grantpt(fd) == 0 && ::unlockpt(fd) == 0 ? fd : -1;
    }();
    if (master < 0)
        return false;
    port.SetParams(::ptsname(master), 8, 0, 0, 9600);
    return port.Open();
}
