// POSIX backend of TcpSocket, over BSD sockets.

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tcp_socket.h"

namespace serial {
namespace {

Status ConnectFailure(int error, const std::string& shown) {
    switch (error) {
        case ECONNREFUSED:
            return Status::Fail(shown + ": connection refused", Failure::ConnectionRefused);
        case ETIMEDOUT:
            return Status::Fail(shown + ": no answer within 3 s", Failure::ConnectTimeout);
        case ENETUNREACH:
        case EHOSTUNREACH:
        case ENETDOWN:
        case EHOSTDOWN:
            return Status::Fail(shown + ": host unreachable", Failure::HostUnreachable);
        default:
            return Status::Fail("cannot connect to " + shown + ": " + std::strerror(error));
    }
}

int MillisecondsLeft(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

// One attempt at one of the host's addresses; the connected socket, or -1 and the error.
int ConnectOne(const addrinfo& ai, std::chrono::steady_clock::time_point deadline, int& error) {
    const int fd =
        ::socket(ai.ai_family, ai.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai.ai_protocol);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    if (::connect(fd, ai.ai_addr, ai.ai_addrlen) != 0) {
        if (errno != EINPROGRESS) {
            error = errno;
            ::close(fd);
            return -1;
        }
        pollfd p{fd, POLLOUT, 0};
        int r = 0;
        do {
            r = ::poll(&p, 1, MillisecondsLeft(deadline));
        } while (r < 0 && errno == EINTR);
        if (r == 0) {
            error = ETIMEDOUT;
            ::close(fd);
            return -1;
        }
        int soError = 0;
        socklen_t len = sizeof soError;
        if (r < 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len) != 0 || soError != 0) {
            error = r < 0 ? errno : soError != 0 ? soError : errno;
            ::close(fd);
            return -1;
        }
    }
    // Modbus frames are small and a reply is awaited after each: no Nagle delay.
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

}  // namespace

struct TcpSocket::Impl {
    int fd = -1;
    int wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
};

TcpSocket::TcpSocket() : impl_(std::make_unique<Impl>()) {}

TcpSocket::~TcpSocket() {
    Close();
    if (impl_->wakeFd >= 0)
        ::close(impl_->wakeFd);
}

Status TcpSocket::Connect(const std::string& host, std::uint16_t port,
                          std::chrono::milliseconds timeout, const std::string& shown) {
    Close();
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int r = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (r != 0 || found == nullptr) {
        if (r == EAI_NONAME || r == EAI_FAIL || r == EAI_NODATA || r == EAI_AGAIN)
            return Status::Fail(shown + ": host not found", Failure::HostNotFound);
        return Status::Fail("cannot look up " + host + ": " + ::gai_strerror(r),
                            Failure::HostNotFound);
    }
    int error = ETIMEDOUT;
    int fd = -1;
    for (const addrinfo* ai = found; ai != nullptr && fd < 0; ai = ai->ai_next) {
        if (MillisecondsLeft(deadline) == 0)
            break;
        fd = ConnectOne(*ai, deadline, error);
    }
    ::freeaddrinfo(found);
    if (fd < 0)
        return ConnectFailure(error, shown);
    impl_->fd = fd;
    return Status::Ok();
}

void TcpSocket::Close() {
    if (impl_->fd < 0)
        return;
    ::close(impl_->fd);
    impl_->fd = -1;
}

bool TcpSocket::IsOpen() const {
    return impl_->fd >= 0;
}

Result<std::size_t> TcpSocket::Receive(std::uint8_t* buffer, std::size_t maxBytes) {
    if (impl_->fd < 0)
        return Status::Fail("the connection is not open");
    if (maxBytes == 0)
        return std::size_t{0};
    for (;;) {
        const ssize_t n = ::recv(impl_->fd, buffer, maxBytes, MSG_DONTWAIT);
        if (n > 0)
            return static_cast<std::size_t>(n);
        if (n == 0)
            return Status::Fail("the server closed the connection", Failure::Disconnected);
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return std::size_t{0};
        return Status::Fail(std::string("the connection broke: ") + std::strerror(errno),
                            Failure::Disconnected);
    }
}

WriteResult TcpSocket::Send(const std::uint8_t* data, std::size_t count,
                            std::chrono::milliseconds timeout) {
    if (impl_->fd < 0)
        return Status::Fail("the connection is not open");
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::send(impl_->fd, data + done, count - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            return {Status::Fail(std::string("the connection broke: ") + std::strerror(errno),
                                 Failure::Disconnected),
                    done};
        }
        const int left = MillisecondsLeft(deadline);
        if (left == 0)
            return {Status::Fail("write timed out"), done};
        pollfd p{impl_->fd, POLLOUT, 0};
        ::poll(&p, 1, left);
    }
    return done;
}

Result<std::size_t> TcpSocket::BytesWaiting() const {
    if (impl_->fd < 0)
        return Status::Fail("the connection is not open");
    int count = 0;
    if (::ioctl(impl_->fd, FIONREAD, &count) != 0)
        return Status::Fail(std::string("cannot count input: ") + std::strerror(errno));
    return static_cast<std::size_t>(count);
}

WaitResult TcpSocket::WaitReadable(std::chrono::microseconds timeout) {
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
    const int r = ::ppoll(fds, impl_->wakeFd >= 0 ? 2 : 1, tsp, nullptr);
    if (r < 0)
        return errno == EINTR ? WaitResult::Interrupted : WaitResult::Error;
    if (r == 0)
        return WaitResult::Timeout;
    if (fds[1].revents & POLLIN) {
        eventfd_t ignored;
        ::eventfd_read(impl_->wakeFd, &ignored);
        return WaitResult::Interrupted;
    }
    // The end of the connection polls readable too: Receive then tells it.
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLRDHUP))
        return WaitResult::Readable;
    return WaitResult::Error;
}

void TcpSocket::Interrupt() {
    if (impl_->wakeFd >= 0)
        ::eventfd_write(impl_->wakeFd, 1);
}

}  // namespace serial
