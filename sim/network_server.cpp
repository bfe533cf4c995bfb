/*
 * Bridges one TCP client at a time to the device's pseudo-terminal, on a worker thread. Run
 * accepts a connection and gives it to Serve, which polls the client, the line and an eventfd
 * together. Line bytes leave through Forward; client bytes reach the line through WriteAll, and in
 * RFC 2217 mode they first pass the telnet decoder, whose events go to the negotiator or to
 * ComPortControl. Callers steer the worker by setting an atomic flag and then calling Wake, which
 * ends a blocking poll. Start prepares everything before it launches the thread, and Stop joins
 * the thread before it closes the descriptors.
 */
#include "network_server.h"

#include <arpa/inet.h>
#include <asm/termbits.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "serial/rfc2217.h"
#include "serial/telnet_codec.h"

namespace sim {
namespace {

namespace telnet = serial::telnet;
namespace rfc2217 = serial::rfc2217;

serial::Status Failed(const std::string& what) {
    return serial::Status::Fail(what + ": " + std::strerror(errno));
}

// Sends everything, waiting for room; false when the client has gone.
bool SendAll(int fd, const std::uint8_t* data, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        // Without MSG_NOSIGNAL, sending to a client that has closed would raise SIGPIPE, which
        // ends the process by default; with it the call fails with EPIPE.
        const ssize_t n = ::send(fd, data + done, count - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
            return false;
        } else {
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, 100);
        }
    }
    return true;
}

// The same loop as SendAll, with write because send works on sockets alone. The line is opened
// non-blocking, so a full terminal buffer shows up as EAGAIN and the rest is retried from `done`.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd, data + done, count - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
            return false;
        } else {
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, 100);
        }
    }
    return true;
}

// The serial port of the box: the device's end of the pseudo-terminal, raw, at the speed
// a client sets.
class LinePort {
  public:
    ~LinePort() { Close(); }
    bool Open(const std::string& path) {
        // O_NOCTTY keeps this terminal from becoming the controlling terminal of the process.
        fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        return fd_ >= 0;
    }
    void Close() {
        if (fd_ >= 0)
            ::close(fd_);
        // Marks the port closed, so that a second Close cannot close a descriptor number that has
        // been given out again.
        fd_ = -1;
    }
    int Fd() const { return fd_; }
    std::uint32_t Speed() const {
        // termios2 holds the speed as a plain number, so rates without a B constant can be read
        // too. The 0 returned on failure tells RestoreSpeed that there is nothing to restore.
        termios2 t{};
        return ::ioctl(fd_, TCGETS2, &t) == 0 ? t.c_ospeed : 0;
    }
    bool SetSpeed(std::uint32_t baud) {
        termios2 t{};
        // Starts from the settings in force, so that only the speed changes.
        if (::ioctl(fd_, TCGETS2, &t) != 0)
            return false;
        // The old rate code has to be cleared first, or its bits would mix with BOTHER, which
        // tells the kernel to use the numeric speeds below.
        t.c_cflag &= ~static_cast<tcflag_t>(CBAUD);
        t.c_cflag |= BOTHER;
        t.c_ispeed = baud;
        t.c_ospeed = baud;
        return ::ioctl(fd_, TCSETS2, &t) == 0;
    }
    void Flush(int which) { ::ioctl(fd_, TCFLSH, which); }

  private:
    int fd_ = -1;
};

// The RFC 2217 side of one client: what its COM port commands do to the line, and the
// server's answers (the command + 100 and the value now in force).
class ComPortControl {
  public:
    explicit ComPortControl(LinePort& line) : line_(line) {}

    std::vector<std::uint8_t> Handle(std::span<const std::uint8_t> payload) {
        if (payload.empty())
            return {};
        const std::uint8_t command = payload[0];
        const std::span<const std::uint8_t> value = payload.subspan(1);
        switch (command) {
            case rfc2217::kSetBaudRate: {
                // The answer carries the speed read back from the line, so a value of 0, a
                // malformed value or a refused speed changes nothing and reports the current one.
                // The bytes 00 00 25 80 ask for 9600.
                const std::optional<std::uint32_t> baud = rfc2217::ReadBigEndian32(value);
                if (baud && *baud != 0 && line_.SetSpeed(*baud))
                    clientBaud_ = *baud;
                return Answer(command, rfc2217::BigEndian32(line_.Speed()));
            }
            case rfc2217::kSetDataSize:
            case rfc2217::kSetParity:
            case rfc2217::kSetStopSize: {
                // A value of 0 only asks. After a data size of 7, a request with 0 is answered
                // with 7. These settings are held for the answers and do not touch the terminal.
                std::uint8_t& held = command == rfc2217::kSetDataSize ? dataSize_
                                     : command == rfc2217::kSetParity ? parity_
                                                                      : stopSize_;
                if (value.size() == 1 && value[0] != 0)
                    held = value[0];
                return Answer(command, {held});
            }
            case rfc2217::kSetControl:
                return Answer(command, {Control(value.empty() ? 0 : value[0])});
            case rfc2217::kPurgeData:
                // 1 discards input not yet read, 2 output not yet sent, and other values both. An
                // empty value flushes nothing but is still answered.
                if (!value.empty())
                    line_.Flush(value[0] == 1 ? TCIFLUSH : value[0] == 2 ? TCOFLUSH : TCIOFLUSH);
                return Answer(command, {value.begin(), value.end()});
            case rfc2217::kNotifyLineState:
            case rfc2217::kNotifyModemState:
            case 8:  // flow control suspend and resume: nothing to answer
            case 9:
                return {};
            default:  // the masks and anything else: confirmed as asked
                return Answer(command, {value.begin(), value.end()});
        }
    }

    std::uint32_t ClientBaud() const { return clientBaud_; }

  private:
    std::uint8_t Control(std::uint8_t asked) {
        switch (asked) {
            case rfc2217::kDtrOn:
            case rfc2217::kDtrOff:
                dtr_ = asked;
                return asked;
            case rfc2217::kRtsOn:
            case rfc2217::kRtsOff:
                rts_ = asked;
                return asked;
            case 7:  // what is DTR?
                return dtr_;
            case 10:  // what is RTS?
                return rts_;
            default:  // flow control: there is none on this line
                return rfc2217::kNoFlowControl;
        }
    }

    static std::vector<std::uint8_t> Answer(std::uint8_t command, std::vector<std::uint8_t> value) {
        // Set baud rate is command 1, so its answer goes out as 101.
        return rfc2217::Request(static_cast<std::uint8_t>(command + rfc2217::kServerOffset), value);
    }

    // Not owned: the line must outlive this object, which is why Serve declares it first.
    LinePort& line_;
    std::uint32_t clientBaud_ = 0;
    std::uint8_t dataSize_ = 8;
    std::uint8_t parity_ = 1;
    std::uint8_t stopSize_ = 1;
    std::uint8_t dtr_ = rfc2217::kDtrOn;
    std::uint8_t rts_ = rfc2217::kRtsOn;
};

}  // namespace

// Start fills the plain fields before the thread exists and Stop resets the descriptors after
// joining it, so the worker reads them without a lock. What changes while it runs is atomic.
struct NetworkServer::Impl {
    ServerOptions options;
    std::string devicePath;
    int listenFd = -1;
    int wakeFd = -1;
    std::atomic<std::uint16_t> port{0};
    std::atomic<bool> stop{false};
    std::atomic<bool> dropRequested{false};
    std::atomic<bool> hasClient{false};
    std::atomic<std::uint32_t> clientBaud{0};
    std::thread thread;

    void Wake() {
        // The eventfd keeps its count until it is read, so a wake that comes just before the
        // worker enters poll is not lost.
        if (wakeFd >= 0)
            ::eventfd_write(wakeFd, 1);
    }
    void Run();
    void Serve(int client);
    // Device output to the client, in the pieces the options ask for.
    bool Forward(int client, const std::uint8_t* data, std::size_t count);
};

// Pieces are cut after telnet escaping, so segmentBytes counts bytes on the wire and an escaped
// pair may be split. With 4, ten bytes go out as 4, 4 and 2.
bool NetworkServer::Impl::Forward(int client, const std::uint8_t* data, std::size_t count) {
    std::vector<std::uint8_t> out;
    if (options.protocol == ServerProtocol::Rfc2217)
        telnet::AppendEscaped(std::span<const std::uint8_t>(data, count), out);
    else
        out.assign(data, data + count);
    if (options.segmentBytes == 0)
        return SendAll(client, out.data(), out.size());
    for (std::size_t at = 0; at < out.size(); at += options.segmentBytes) {
        // The gap comes before the first piece too, and the worker handles nothing else while it
        // sleeps.
        std::this_thread::sleep_for(options.segmentGap);
        if (!SendAll(client, out.data() + at, std::min(options.segmentBytes, out.size() - at)))
            return false;
    }
    return true;
}

void NetworkServer::Impl::Serve(int client) {
    LinePort line;
    if (!line.Open(devicePath))
        return;
    // What the device said while nobody was connected is not this client's.
    line.Flush(TCIFLUSH);
    // A speed an RFC 2217 client set is undone when it leaves, as a server goes back to its
    // configured line for the next client.
    struct RestoreSpeed {
        LinePort& line;
        std::uint32_t speed;
        // Declared after `line`, so it is destroyed while the port is still open, whichever return
        // ends the session.
        ~RestoreSpeed() {
            if (speed != 0)
                line.SetSpeed(speed);
        }
    } restore{line, line.Speed()};
    // Turns off Nagle's algorithm, which could hold back small writes and join the pieces Forward
    // sends separately.
    int one = 1;
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    const bool rfc2217 = options.protocol == ServerProtocol::Rfc2217;
    // Lives as long as the connection, because a telnet sequence may be split between two reads.
    telnet::Decoder decoder;
    telnet::Negotiator negotiator(
        {telnet::kBinary, telnet::kSuppressGoAhead, telnet::kComPortOption},
        {telnet::kBinary, telnet::kSuppressGoAhead, telnet::kComPortOption});
    ComPortControl control(line);
    if (rfc2217) {
        const std::vector<std::uint8_t> start = negotiator.Start();
        if (!SendAll(client, start.data(), start.size()))
            return;
    }
    std::uint8_t buffer[4096];
    while (!stop && !dropRequested) {
        // Built anew on each pass with revents at 0, so after an interrupted poll no branch below
        // runs and the flags are checked again.
        pollfd fds[3] = {{client, POLLIN, 0}, {line.Fd(), POLLIN, 0}, {wakeFd, POLLIN, 0}};
        if (::poll(fds, 3, -1) < 0 && errno != EINTR)
            return;
        // Reading resets the count; otherwise the next poll would return at once. The loop
        // condition then looks at the flags that caused the wake.
        if (fds[2].revents & POLLIN) {
            eventfd_t ignored;
            ::eventfd_read(wakeFd, &ignored);
            continue;
        }
        if (fds[1].revents & POLLIN) {
            const ssize_t n = ::read(line.Fd(), buffer, sizeof buffer);
            if (n > 0 && !Forward(client, buffer, static_cast<std::size_t>(n)))
                return;
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            // The client socket is blocking, so MSG_DONTWAIT keeps a poll result without data from
            // stalling the line. A hang-up or socket error comes out here as 0 or an error code.
            const ssize_t n = ::recv(client, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
                return;  // the client left
            if (n < 0)
                continue;
            const std::span<const std::uint8_t> got(buffer, static_cast<std::size_t>(n));
            if (!rfc2217) {
                WriteAll(line.Fd(), got.data(), got.size());
                continue;
            }
            std::vector<std::uint8_t> data;
            std::vector<telnet::Event> events;
            // Separates plain data from telnet events. The replies are collected in event order
            // and sent together before the data is written to the line.
            decoder.Feed(got, data, events);
            std::vector<std::uint8_t> answers;
            for (const telnet::Event& event : events) {
                std::vector<std::uint8_t> answer;
                if (event.kind == telnet::Event::Kind::Subnegotiation) {
                    if (event.option == telnet::kComPortOption) {
                        answer = control.Handle(event.payload);
                        // Published after each COM port command, so ClientBaudRate can see it
                        // during the session; the value remains after the client leaves.
                        clientBaud = control.ClientBaud();
                    }
                } else {
                    answer = negotiator.Answer(event);
                }
                answers.insert(answers.end(), answer.begin(), answer.end());
            }
            // The line takes the data in the order it came, after the settings before it.
            if (!answers.empty() && !SendAll(client, answers.data(), answers.size()))
                return;
            WriteAll(line.Fd(), data.data(), data.size());
        }
    }
}

void NetworkServer::Impl::Run() {
    while (!stop) {
        pollfd fds[2] = {{listenFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            return;
        if (fds[1].revents & POLLIN) {
            eventfd_t ignored;
            ::eventfd_read(wakeFd, &ignored);
            // A drop request that arrives with no client connected is discarded here, so it does
            // not end the next connection.
            dropRequested = false;
            continue;
        }
        if (!(fds[0].revents & POLLIN))
            continue;
        const int client = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        dropRequested = false;
        hasClient = true;
        Serve(client);
        ::close(client);
        hasClient = false;
        dropRequested = false;
    }
}

NetworkServer::NetworkServer() : impl_(std::make_unique<Impl>()) {}

NetworkServer::~NetworkServer() {
    Stop();
}

serial::Status NetworkServer::Start(const std::string& devicePath, const ServerOptions& options) {
    // Allows a restart: assigning to a std::thread that is still joinable would terminate the
    // program.
    Stop();
    Impl& s = *impl_;
    s.options = options;
    s.devicePath = devicePath;
    // Stop has just set this flag, and Run would return at once if it stayed set.
    s.stop = false;
    s.dropRequested = false;
    s.clientBaud = 0;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(options.host.c_str(), std::to_string(options.port).c_str(), &hints, &found) !=
            0 ||
        found == nullptr) {
        return serial::Status::Fail("cannot listen on " + options.host + ": no such address");
    }
    s.listenFd = ::socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    // Lets a restarted server bind the same port while old connections are still in TIME_WAIT.
    if (s.listenFd >= 0)
        ::setsockopt(s.listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // Only the first address found is tried. Further clients can wait in the listen queue while
    // one is being served.
    const bool bound = s.listenFd >= 0 &&
                       ::bind(s.listenFd, found->ai_addr, found->ai_addrlen) == 0 &&
                       ::listen(s.listenFd, 4) == 0;
    ::freeaddrinfo(found);
    if (!bound) {
        // Built before Stop, whose system calls could overwrite errno.
        serial::Status failed =
            Failed("cannot listen on " + options.host + " port " + std::to_string(options.port));
        Stop();
        return failed;
    }
    // With port 0 the system picks the number at bind, so the real one is read back from the
    // socket.
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    ::getsockname(s.listenFd, reinterpret_cast<sockaddr*>(&local), &length);
    s.port =
        ntohs(local.ss_family == AF_INET6 ? reinterpret_cast<const sockaddr_in6*>(&local)->sin6_port
                                          : reinterpret_cast<const sockaddr_in*>(&local)->sin_port);
    // Must exist before the thread starts, since Run polls it from its first pass.
    s.wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    s.thread = std::thread([&s] { s.Run(); });
    return serial::Status::Ok();
}

void NetworkServer::Stop() {
    Impl& s = *impl_;
    // The flag is set before the wake; in the other order the worker could wake, find it false and
    // block again.
    s.stop = true;
    s.Wake();
    // Joined before the descriptors are closed, so the worker never polls a closed or reused
    // number. On a server that was not started this does nothing.
    if (s.thread.joinable())
        s.thread.join();
    for (int* fd : {&s.listenFd, &s.wakeFd}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

// Keeps the last port after Stop; it is 0 until a Start has succeeded in listening.
std::uint16_t NetworkServer::Port() const {
    return impl_->port;
}

void NetworkServer::DropClient() {
    // As in Stop, the flag comes before the wake.
    impl_->dropRequested = true;
    impl_->Wake();
}

std::uint32_t NetworkServer::ClientBaudRate() const {
    return impl_->clientBaud;
}

bool NetworkServer::HasClient() const {
    return impl_->hasClient;
}

}  // namespace sim
