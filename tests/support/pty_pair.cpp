#include "support/pty_pair.h"

#include <asm/termbits.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

namespace testsupport {

PtyPair::PtyPair() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        return;
    char name[128];
    if (::ptsname_r(master_, name, sizeof name) != 0)
        return;
    slavePath_ = name;
    // Without an open slave the master reads EIO whenever the code under test closes the port.
    slaveKeepAlive_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios2 t{};
    ::ioctl(master_, TCGETS2, &t);
    t.c_iflag = 0;
    t.c_oflag = 0;
    t.c_lflag = 0;
    ::ioctl(master_, TCSETS2, &t);
}

PtyPair::~PtyPair() {
    if (slaveKeepAlive_ >= 0)
        ::close(slaveKeepAlive_);
    if (master_ >= 0)
        ::close(master_);
}

void PtyPair::Send(const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

std::vector<std::uint8_t> PtyPair::Receive(std::chrono::milliseconds wait,
                                           std::chrono::milliseconds quiet) {
    std::vector<std::uint8_t> out;
    auto timeout = wait;
    for (;;) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0 || !(p.revents & POLLIN))
            break;
        std::uint8_t buf[512];
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0)
            break;
        out.insert(out.end(), buf, buf + n);
        timeout = quiet;
    }
    return out;
}

std::uint32_t PtyPair::SlaveBaudRate() const {
    termios2 t{};
    ::ioctl(master_, TCGETS2, &t);
    return t.c_ospeed;
}

}  // namespace testsupport
