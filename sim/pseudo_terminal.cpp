/*
 * Creates a Linux pseudo-terminal pair and keeps both ends open until Close. Open goes in steps:
 * the master, the unlocked device path, the device end, then the line settings, made through that
 * end. LineBaudRate later reads them through the master, so it sees a speed set since by another
 * program.
 */
#include "pseudo_terminal.h"

#include <asm/termbits.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace sim {
namespace {

serial::Status Failed(const char* what) {
    return serial::Status::Fail(std::string(what) + ": " + std::strerror(errno));
}

}  // namespace

PseudoTerminal::~PseudoTerminal() {
    Close();
}

serial::Status PseudoTerminal::Open(std::uint32_t baudRate) {
    Close();
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (master_ < 0)
        return Failed("cannot open a pseudo-terminal");
    char name[128];
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0 ||
        ::ptsname_r(master_, name, sizeof name) != 0) {
        // The message is built before Close, whose own calls may change errno.
        serial::Status s = Failed("cannot unlock the pseudo-terminal");
        Close();
        return s;
    }
    devicePath_ = name;
    keepAlive_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (keepAlive_ < 0) {
        serial::Status s = Failed("cannot open the device end of the pseudo-terminal");
        Close();
        return s;
    }
    // Raw: no echo of the device's replies back to the device, no line editing, no CR/LF
    // translation of binary frames.
    termios2 t{};
    if (::ioctl(keepAlive_, TCGETS2, &t) != 0)
        return Failed("cannot read the terminal settings");
    t.c_iflag = 0;
    t.c_oflag = 0;
    t.c_lflag = 0;
    t.c_cflag &= ~static_cast<tcflag_t>(CBAUD | CSIZE | PARENB | CSTOPB | CRTSCTS);
    // BOTHER takes the speed as a plain number from c_ispeed and c_ospeed, so it needs no
    // predefined rate constant.
    t.c_cflag |= CS8 | CREAD | CLOCAL | BOTHER;
    t.c_ispeed = baudRate;
    t.c_ospeed = baudRate;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    if (::ioctl(keepAlive_, TCSETS2, &t) != 0)
        return Failed("cannot set the terminal settings");
    return serial::Status::Ok();
}

void PseudoTerminal::Close() {
    if (keepAlive_ >= 0)
        ::close(keepAlive_);
    if (master_ >= 0)
        ::close(master_);
    // Back to -1, so that a repeated Close, as from Open or the destructor, closes no descriptor
    // twice.
    keepAlive_ = master_ = -1;
    devicePath_.clear();
}

std::uint32_t PseudoTerminal::LineBaudRate() const {
    // On the master side TCGETS2 reports the settings of the other end.
    termios2 t{};
    // With no pair open master_ is -1, so the call fails and the result is 0.
    if (::ioctl(master_, TCGETS2, &t) != 0)
        return 0;
    return t.c_ospeed;
}

}  // namespace sim
