// POSIX backend of LocalSerialDevice (Linux: termios2 for arbitrary baud rates).

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "local_serial_device.h"
#include "termios_options.h"

namespace serial {
namespace {

std::string OsText(int error) {
    return std::strerror(error);
}

Status FailFromErrno(const std::string& what) {
    return Status::Fail(what + ": " + OsText(errno));
}

Status OpenFailure(const std::string& name, int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return Status::Fail("no permission to open " + name +
                                    ". On Linux, add your user to the group that owns the device "
                                    "(usually dialout: sudo usermod -aG dialout $USER) and log in "
                                    "again.",
                                Failure::NoPermission);
        case ENOENT:
        case ENODEV:
        case ENXIO:
            return Status::Fail(name + " does not exist", Failure::NotFound);
        case EBUSY:
        case EWOULDBLOCK:
            return Status::Fail(name + " is in use by another program", Failure::InUse);
        default:
            return Status::Fail("cannot open " + name + ": " + OsText(error));
    }
}

// Drivers round an odd baud rate to what their clock divider gives (the kernel keeps the
// request when within 2 %); anything else that differs was not taken.
bool TookSettings(const LineSettings& asked, const LineSettings& got) {
    const double tolerance = asked.baudRate / 50.0 + 1.0;
    const double diff = static_cast<double>(got.baudRate) - static_cast<double>(asked.baudRate);
    return diff <= tolerance && -diff <= tolerance && asked.dataBits == got.dataBits &&
           asked.parity == got.parity && asked.stopBits == got.stopBits;
}

// A pseudo-terminal has no line: the kernel keeps its baud rate and stop bits but always
// reports 8 data bits without parity. Such a device accepts any character format, and the
// format asked for is remembered here so that it reads back as it was set.
bool IsPseudoTerminal(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode))
        return false;
    const unsigned int m = major(st.st_rdev);
    return (m >= 136 && m <= 143) || m == 3;  // Unix98 and legacy pty slaves
}

// USB serial adapters (FTDI above all) hold received bytes up to their latency timer, 16 ms
// by default, before they hand them over: every reply would come that much late. The driver
// drops the timer to 1 ms for a port flagged low-latency. Ports whose driver has no such flag
// (pseudo-terminals, many on-board UARTs) refuse the request, and nothing changes for them.
// Returns true when the flag was set here and must be cleared again on close.
bool RequestLowLatency(int fd) {
    serial_struct info{};
    if (::ioctl(fd, TIOCGSERIAL, &info) != 0 || (info.flags & ASYNC_LOW_LATENCY) != 0)
        return false;
    info.flags |= ASYNC_LOW_LATENCY;
    return ::ioctl(fd, TIOCSSERIAL, &info) == 0;
}

void ReleaseLowLatency(int fd) {
    serial_struct info{};
    if (::ioctl(fd, TIOCGSERIAL, &info) != 0)
        return;
    info.flags &= ~ASYNC_LOW_LATENCY;
    ::ioctl(fd, TIOCSSERIAL, &info);
}

// The kernel's RS-485 mode: the driver raises RTS while it sends and drops it once the last
// byte has left, for converters whose transmitter RTS enables. Drivers without the mode
// (pseudo-terminals, most USB adapters) answer neither ioctl.
bool ReadRs485(int fd, serial_rs485& rs485) {
    rs485 = serial_rs485{};
    return ::ioctl(fd, TIOCGRS485, &rs485) == 0;
}

bool SameRs485(const serial_rs485& a, const serial_rs485& b) {
    return a.flags == b.flags && a.delay_rts_before_send == b.delay_rts_before_send &&
           a.delay_rts_after_send == b.delay_rts_after_send;
}

// RTS on while sending, off after; the delays and other flags as the port had them.
serial_rs485 DirectionByRts(serial_rs485 rs485) {
    rs485.flags |= SER_RS485_ENABLED | SER_RS485_RTS_ON_SEND;
    rs485.flags &= ~static_cast<__u32>(SER_RS485_RTS_AFTER_SEND);
    return rs485;
}

bool SendsWithRtsOn(const serial_rs485& rs485) {
    return (rs485.flags & SER_RS485_ENABLED) != 0 && (rs485.flags & SER_RS485_RTS_ON_SEND) != 0 &&
           (rs485.flags & SER_RS485_RTS_AFTER_SEND) == 0;
}

Status NoRs485Direction(const std::string& name, const std::string& why) {
    return Status::Fail(name + " does not support RS-485 direction control" +
                            (why.empty() ? std::string() : " (" + why + ")"),
                        Failure::Rs485Unsupported);
}

// What the saved-state blob holds.
struct StateRecord {
    termios2 termios;
    int modemBits;
    bool hasModemBits;
    std::uint8_t ptyDataBits;
    Parity ptyParity;
    serial_rs485 rs485;
    bool hasRs485;
};

}  // namespace

struct LocalSerialDevice::Impl {
    int fd = -1;
    int wakeFd = -1;       // eventfd that Interrupt() signals
    int writeWakeFd = -1;  // eventfd that Purge of the output signals, for a Write waiting
    std::string name;
    bool pseudoTerminal = false;
    bool lowLatencySet = false;  // by this program, to be undone on close
    std::uint8_t ptyDataBits = 8;
    Parity ptyParity = Parity::None;
    SavedState asFound;
    // The RS-485 state the port had when opened; rs485Changed while it differs because of
    // this program, to be put back on close.
    bool hasRs485 = false;
    serial_rs485 rs485AsFound{};
    bool rs485Changed = false;

    // Puts the RS-485 state back as found, if this program changed it.
    void PutBackRs485() {
        if (rs485Changed) {
            serial_rs485 found = rs485AsFound;
            ::ioctl(fd, TIOCSRS485, &found);
        }
        rs485Changed = false;
    }

    // The settings as the device holds them (for a pseudo-terminal, with the remembered format).
    LineSettings Held(const termios2& t) const {
        LineSettings s = posix::ReadLineSettings(t);
        if (pseudoTerminal) {
            s.dataBits = ptyDataBits;
            s.parity = ptyParity;
        }
        return s;
    }
};

LocalSerialDevice::LocalSerialDevice() : impl_(std::make_unique<Impl>()) {
    impl_->wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    impl_->writeWakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

LocalSerialDevice::~LocalSerialDevice() {
    Close();
    for (const int fd : {impl_->wakeFd, impl_->writeWakeFd}) {
        if (fd >= 0)
            ::close(fd);
    }
}

Status LocalSerialDevice::Open(const std::string& name) {
    Close();
    int fd = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return OpenFailure(name, errno);

    termios2 t{};
    if (::ioctl(fd, TCGETS2, &t) != 0) {
        int error = errno;
        ::close(fd);
        if (error == ENOTTY || error == EINVAL)
            return Status::Fail(name + " is not a serial device", Failure::NotSerial);
        return Status::Fail("cannot read the settings of " + name + ": " + OsText(error));
    }
    // Two programs on one line garble each other's frames: hold the port exclusively.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        ::close(fd);
        return OpenFailure(name, error == EWOULDBLOCK ? EBUSY : error);
    }
    ::ioctl(fd, TIOCEXCL);

    StateRecord found{};
    found.termios = t;
    found.hasModemBits = ::ioctl(fd, TIOCMGET, &found.modemBits) == 0;
    found.ptyDataBits = 8;
    found.ptyParity = Parity::None;
    found.hasRs485 = ReadRs485(fd, found.rs485);
    impl_->asFound.bytes.assign(reinterpret_cast<const std::uint8_t*>(&found),
                                reinterpret_cast<const std::uint8_t*>(&found) + sizeof found);

    posix::MakeRaw(t);
    if (::ioctl(fd, TCSETS2, &t) != 0) {
        int error = errno;
        ::close(fd);
        return Status::Fail("cannot put " + name + " in raw mode: " + OsText(error));
    }
    impl_->fd = fd;
    impl_->name = name;
    impl_->pseudoTerminal = IsPseudoTerminal(fd);
    impl_->lowLatencySet = !impl_->pseudoTerminal && RequestLowLatency(fd);
    impl_->ptyDataBits = 8;
    impl_->ptyParity = Parity::None;
    impl_->hasRs485 = found.hasRs485;
    impl_->rs485AsFound = found.rs485;
    impl_->rs485Changed = false;
    return Status::Ok();
}

void LocalSerialDevice::Close() {
    if (impl_->fd < 0)
        return;
    if (impl_->lowLatencySet)
        ReleaseLowLatency(impl_->fd);
    impl_->lowLatencySet = false;
    // The kernel keeps a port's RS-485 mode after it is closed.
    impl_->PutBackRs485();
    ::ioctl(impl_->fd, TIOCNXCL);
    ::close(impl_->fd);
    impl_->fd = -1;
}

bool LocalSerialDevice::IsOpen() const {
    return impl_->fd >= 0;
}

const std::string& LocalSerialDevice::Name() const {
    return impl_->name;
}

Status LocalSerialDevice::Configure(const LineSettings& settings) {
    if (impl_->fd < 0)
        return Status::Fail("the port is not open");
    termios2 t{};
    if (::ioctl(impl_->fd, TCGETS2, &t) != 0)
        return FailFromErrno("cannot read the port settings");
    const termios2 before = t;
    if (Status s = posix::ApplyLineSettings(t, settings); !s)
        return s;
    if (::ioctl(impl_->fd, TCSETS2, &t) != 0) {
        return Status::Fail("the driver refused the settings: " + OsText(errno),
                            Failure::SettingsRefused);
    }
    // TCSETS2 succeeds when the driver accepts part of a request; read back and undo
    // anything that did not take, so that a refusal leaves the device as it was.
    termios2 now{};
    LineSettings held = settings;
    if (::ioctl(impl_->fd, TCGETS2, &now) == 0)
        held = posix::ReadLineSettings(now);
    if (impl_->pseudoTerminal) {
        held.dataBits = settings.dataBits;
        held.parity = settings.parity;
    }
    if (!TookSettings(settings, held)) {
        ::ioctl(impl_->fd, TCSETS2, &before);
        return Status::Fail("the driver does not support this combination of settings",
                            Failure::SettingsRefused);
    }
    impl_->ptyDataBits = settings.dataBits;
    impl_->ptyParity = settings.parity;
    return Status::Ok();
}

Result<LineSettings> LocalSerialDevice::CurrentSettings() const {
    if (impl_->fd < 0)
        return Status::Fail("the port is not open");
    termios2 t{};
    if (::ioctl(impl_->fd, TCGETS2, &t) != 0)
        return FailFromErrno("cannot read the port settings");
    return impl_->Held(t);
}

static Status SetModemLine(int fd, int bit, bool on, const char* lineName) {
    if (fd < 0)
        return Status::Fail("the port is not open");
    if (::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bit) != 0) {
        return FailFromErrno(std::string("cannot set ") + lineName);
    }
    return Status::Ok();
}

Status LocalSerialDevice::SetDtr(bool on) {
    return SetModemLine(impl_->fd, TIOCM_DTR, on, "DTR");
}

Status LocalSerialDevice::SetRts(bool on) {
    return SetModemLine(impl_->fd, TIOCM_RTS, on, "RTS");
}

Status LocalSerialDevice::SetRs485Direction(bool on) {
    if (impl_->fd < 0)
        return Status::Fail("the port is not open");
    if (!on) {
        impl_->PutBackRs485();
        return Status::Ok();
    }
    if (!impl_->hasRs485)
        return NoRs485Direction(impl_->name, "");
    serial_rs485 wanted = DirectionByRts(impl_->rs485AsFound);
    if (::ioctl(impl_->fd, TIOCSRS485, &wanted) != 0) {
        const int error = errno;
        if (error == ENOTTY || error == EINVAL || error == EOPNOTSUPP)
            return NoRs485Direction(impl_->name, OsText(error));
        return Status::Fail("cannot switch " + impl_->name + " to RS-485 mode: " + OsText(error));
    }
    impl_->rs485Changed = true;
    // The kernel clears what the driver cannot do (the mode itself, or RTS on while sending)
    // and still succeeds: only what reads back counts.
    serial_rs485 now{};
    if (!ReadRs485(impl_->fd, now) || !SendsWithRtsOn(now)) {
        impl_->PutBackRs485();
        return NoRs485Direction(impl_->name, "the driver keeps RTS as it was");
    }
    return Status::Ok();
}

Result<ModemLines> LocalSerialDevice::ModemStatus() const {
    if (impl_->fd < 0)
        return Status::Fail("the port is not open");
    int bits = 0;
    if (::ioctl(impl_->fd, TIOCMGET, &bits) != 0)
        return FailFromErrno("cannot read the modem lines");
    ModemLines lines;
    lines.cts = (bits & TIOCM_CTS) != 0;
    lines.dsr = (bits & TIOCM_DSR) != 0;
    lines.dcd = (bits & TIOCM_CAR) != 0;
    lines.ri = (bits & TIOCM_RNG) != 0;
    return lines;
}

Result<std::size_t> LocalSerialDevice::BytesWaiting() const {
    if (impl_->fd < 0)
        return Status::Fail("the port is not open");
    int count = 0;
    if (::ioctl(impl_->fd, FIONREAD, &count) != 0)
        return FailFromErrno("cannot count input");
    return static_cast<std::size_t>(count);
}

Result<std::size_t> LocalSerialDevice::Read(std::uint8_t* buffer, std::size_t maxBytes) {
    if (impl_->fd < 0)
        return Status::Fail("the port is not open");
    if (maxBytes == 0)
        return std::size_t{0};
    for (;;) {
        ssize_t n = ::read(impl_->fd, buffer, maxBytes);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN)
            return std::size_t{0};
        if (errno == EIO || errno == ENXIO || errno == ENODEV)
            return Status::Fail("read failed: " + OsText(errno), Failure::Disconnected);
        return FailFromErrno("read failed");
    }
}

WriteResult LocalSerialDevice::Write(const std::uint8_t* data, std::size_t count,
                                     std::chrono::milliseconds timeout) {
    if (impl_->fd < 0)
        return Status::Fail("the port is not open");
    // A discard from before this write is not meant for it.
    eventfd_t stale = 0;
    ::eventfd_read(impl_->writeWakeFd, &stale);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::size_t done = 0;
    // As much as the driver takes in one call: the frame reaches its queue whole, and it puts
    // the bytes on the line back to back.
    while (done < count) {
        ssize_t n = ::write(impl_->fd, data + done, count - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EIO || errno == ENXIO || errno == ENODEV))
            return {Status::Fail("write failed: " + OsText(errno), Failure::Disconnected), done};
        if (n < 0 && errno != EAGAIN)
            return {FailFromErrno("write failed"), done};
        // The driver's queue is full: wait for room, within the timeout, or for a discard.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return {Status::Fail("write timed out"), done};
        pollfd p[2] = {{impl_->fd, POLLOUT, 0}, {impl_->writeWakeFd, POLLIN, 0}};
        if (::poll(p, impl_->writeWakeFd >= 0 ? 2 : 1, static_cast<int>(left.count())) < 0 &&
            errno != EINTR) {
            return {FailFromErrno("write failed"), done};
        }
        if (p[1].revents & POLLIN) {
            ::eventfd_read(impl_->writeWakeFd, &stale);
            return {Status::Fail("the output was discarded"), done};
        }
    }
    return done;
}

Status LocalSerialDevice::Drain() {
    if (impl_->fd < 0)
        return Status::Fail("the port is not open");
    // TCSBRK with a non-zero argument is tcdrain(): wait until the output has gone out.
    while (::ioctl(impl_->fd, TCSBRK, 1) != 0) {
        if (errno != EINTR)
            return FailFromErrno("drain failed");
    }
    return Status::Ok();
}

Status LocalSerialDevice::Purge(bool input, bool output) {
    if (impl_->fd < 0)
        return Status::Fail("the port is not open");
    if (!input && !output)
        return Status::Ok();
    int which = input && output ? TCIOFLUSH : (input ? TCIFLUSH : TCOFLUSH);
    const bool flushed = ::ioctl(impl_->fd, TCFLSH, which) == 0;
    const int error = errno;
    // Flushing makes room, but a tty does not wake a writer waiting for room: tell it here.
    if (output && impl_->writeWakeFd >= 0)
        ::eventfd_write(impl_->writeWakeFd, 1);
    if (!flushed) {
        errno = error;
        return FailFromErrno("purge failed");
    }
    return Status::Ok();
}

WaitResult LocalSerialDevice::WaitReadable(std::chrono::microseconds timeout) {
    if (impl_->fd < 0)
        return WaitResult::Error;
    pollfd fds[2] = {{impl_->fd, POLLIN, 0}, {impl_->wakeFd, POLLIN, 0}};
    timespec ts{};
    timespec* tsp = nullptr;
    if (timeout.count() >= 0) {
        ts.tv_sec = static_cast<time_t>(timeout.count() / 1000000);
        ts.tv_nsec = static_cast<long>((timeout.count() % 1000000) * 1000);
        tsp = &ts;
    }
    int r = ::ppoll(fds, impl_->wakeFd >= 0 ? 2 : 1, tsp, nullptr);
    if (r < 0)
        return errno == EINTR ? WaitResult::Interrupted : WaitResult::Error;
    if (r == 0)
        return WaitResult::Timeout;
    if (fds[1].revents & POLLIN) {
        eventfd_t ignored;
        ::eventfd_read(impl_->wakeFd, &ignored);
        return WaitResult::Interrupted;
    }
    // A hung-up tty also polls readable, and its reads then return nothing for ever: once
    // what was received before the hang-up is read, the device has gone away (adapter
    // unplugged, peer closed).
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
        int queued = 0;
        if (::ioctl(impl_->fd, FIONREAD, &queued) != 0 || queued <= 0)
            return WaitResult::Error;
    }
    if (fds[0].revents & POLLIN)
        return WaitResult::Readable;
    return WaitResult::Error;
}

void LocalSerialDevice::Interrupt() {
    if (impl_->wakeFd >= 0)
        ::eventfd_write(impl_->wakeFd, 1);
}

Result<SavedState> LocalSerialDevice::SaveState() const {
    if (impl_->fd < 0)
        return Status::Fail("the port is not open");
    StateRecord record{};
    if (::ioctl(impl_->fd, TCGETS2, &record.termios) != 0) {
        return FailFromErrno("cannot read the port state");
    }
    // Pseudo-terminals have no modem lines; their state is the termios record alone.
    record.hasModemBits = ::ioctl(impl_->fd, TIOCMGET, &record.modemBits) == 0;
    record.ptyDataBits = impl_->ptyDataBits;
    record.ptyParity = impl_->ptyParity;
    record.hasRs485 = ReadRs485(impl_->fd, record.rs485);
    SavedState state;
    state.bytes.resize(sizeof record);
    std::memcpy(state.bytes.data(), &record, sizeof record);
    return state;
}

const SavedState& LocalSerialDevice::StateAsFound() const {
    return impl_->asFound;
}

Status LocalSerialDevice::RestoreState(const SavedState& state) {
    if (impl_->fd < 0)
        return Status::Fail("the port is not open");
    if (state.bytes.size() != sizeof(StateRecord))
        return Status::Fail("no saved state to restore");
    StateRecord record{};
    std::memcpy(&record, state.bytes.data(), sizeof record);
    if (::ioctl(impl_->fd, TCSETS2, &record.termios) != 0) {
        return FailFromErrno("cannot restore the port state");
    }
    if (record.hasModemBits)
        ::ioctl(impl_->fd, TIOCMSET, &record.modemBits);
    // Only a change goes to the driver: setting the mode can glitch RTS on some.
    serial_rs485 now{};
    if (record.hasRs485 && ReadRs485(impl_->fd, now) && !SameRs485(now, record.rs485)) {
        ::ioctl(impl_->fd, TIOCSRS485, &record.rs485);
        impl_->rs485Changed = !SameRs485(record.rs485, impl_->rs485AsFound);
    }
    impl_->ptyDataBits = record.ptyDataBits;
    impl_->ptyParity = record.ptyParity;
    return Status::Ok();
}

}  // namespace serial
