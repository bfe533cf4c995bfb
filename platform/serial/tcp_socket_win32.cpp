// Win32 backend of TcpSocket, over Winsock. The socket is non-blocking throughout; waiting for
// input is WSAEventSelect with an event of its own and one that Interrupt() sets, so that a
// wait ends on either.

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>

#include "tcp_socket.h"
#include "win32_text.h"

namespace serial {
namespace {

// Winsock is started once for the process and stays up until it ends.
bool WinsockReady() {
    static const bool ready = [] {
        WSADATA data{};
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return ready;
}

Status ConnectFailure(int error, const std::string& shown) {
    switch (error) {
        case WSAECONNREFUSED:
            return Status::Fail(shown + ": connection refused", Failure::ConnectionRefused);
        case WSAETIMEDOUT:
            return Status::Fail(shown + ": no answer within 3 s", Failure::ConnectTimeout);
        case WSAENETUNREACH:
        case WSAEHOSTUNREACH:
        case WSAENETDOWN:
        case WSAEHOSTDOWN:
            return Status::Fail(shown + ": host unreachable", Failure::HostUnreachable);
        default:
            return Status::Fail("cannot connect to " + shown + ": " +
                                win32::SystemMessage(static_cast<DWORD>(error)));
    }
}

int MillisecondsLeft(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

SOCKET ConnectOne(const addrinfo& ai, std::chrono::steady_clock::time_point deadline, int& error) {
    SOCKET s = ::socket(ai.ai_family, ai.ai_socktype, ai.ai_protocol);
    if (s == INVALID_SOCKET) {
        error = WSAGetLastError();
        return INVALID_SOCKET;
    }
    u_long nonBlocking = 1;
    ::ioctlsocket(s, FIONBIO, &nonBlocking);
    if (::connect(s, ai.ai_addr, static_cast<int>(ai.ai_addrlen)) != 0) {
        const int started = WSAGetLastError();
        if (started != WSAEWOULDBLOCK) {
            error = started;
            ::closesocket(s);
            return INVALID_SOCKET;
        }
        fd_set writable;
        fd_set failed;
        FD_ZERO(&writable);
        FD_ZERO(&failed);
        FD_SET(s, &writable);
        FD_SET(s, &failed);
        const int ms = MillisecondsLeft(deadline);
        timeval tv{ms / 1000, (ms % 1000) * 1000};
        const int r = ::select(0, nullptr, &writable, &failed, &tv);
        if (r == 0) {
            error = WSAETIMEDOUT;
            ::closesocket(s);
            return INVALID_SOCKET;
        }
        int soError = 0;
        int len = sizeof soError;
        if (r < 0 || FD_ISSET(s, &failed) ||
            ::getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&soError), &len) != 0 ||
            soError != 0) {
            error = r < 0 ? WSAGetLastError() : soError != 0 ? soError : WSAECONNREFUSED;
            ::closesocket(s);
            return INVALID_SOCKET;
        }
    }
    // Modbus frames are small and a reply is awaited after each: no Nagle delay.
    BOOL noDelay = TRUE;
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay),
                 sizeof noDelay);
    return s;
}

Status Broken(int error) {
    return Status::Fail("the connection broke: " + win32::SystemMessage(static_cast<DWORD>(error)),
                        Failure::Disconnected);
}

}  // namespace

struct TcpSocket::Impl {
    SOCKET socket = INVALID_SOCKET;
    WSAEVENT socketEvent = WSACreateEvent();
    HANDLE interruptEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);

    ~Impl() {
        if (socketEvent != WSA_INVALID_EVENT)
            WSACloseEvent(socketEvent);
        if (interruptEvent != nullptr)
            CloseHandle(interruptEvent);
    }
};

TcpSocket::TcpSocket() : impl_(std::make_unique<Impl>()) {}

TcpSocket::~TcpSocket() {
    Close();
}

Status TcpSocket::Connect(const std::string& host, std::uint16_t port,
                          std::chrono::milliseconds timeout, const std::string& shown) {
    Close();
    if (!WinsockReady())
        return Status::Fail("cannot connect to " + shown + ": Winsock did not start");
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    const int r = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (r != 0 || found == nullptr)
        return Status::Fail(shown + ": host not found", Failure::HostNotFound);
    int error = WSAETIMEDOUT;
    SOCKET s = INVALID_SOCKET;
    for (const addrinfo* ai = found; ai != nullptr && s == INVALID_SOCKET; ai = ai->ai_next) {
        if (MillisecondsLeft(deadline) == 0)
            break;
        s = ConnectOne(*ai, deadline, error);
    }
    ::freeaddrinfo(found);
    if (s == INVALID_SOCKET)
        return ConnectFailure(error, shown);
    if (::WSAEventSelect(s, impl_->socketEvent, FD_READ | FD_CLOSE) != 0) {
        const int failed = WSAGetLastError();
        ::closesocket(s);
        return ConnectFailure(failed, shown);
    }
    impl_->socket = s;
    return Status::Ok();
}

void TcpSocket::Close() {
    if (impl_->socket == INVALID_SOCKET)
        return;
    ::closesocket(impl_->socket);
    impl_->socket = INVALID_SOCKET;
}

bool TcpSocket::IsOpen() const {
    return impl_->socket != INVALID_SOCKET;
}

Result<std::size_t> TcpSocket::Receive(std::uint8_t* buffer, std::size_t maxBytes) {
    if (impl_->socket == INVALID_SOCKET)
        return Status::Fail("the connection is not open");
    if (maxBytes == 0)
        return std::size_t{0};
    const int want = static_cast<int>(std::min<std::size_t>(maxBytes, 1u << 20));
    const int n = ::recv(impl_->socket, reinterpret_cast<char*>(buffer), want, 0);
    if (n > 0)
        return static_cast<std::size_t>(n);
    if (n == 0)
        return Status::Fail("the server closed the connection", Failure::Disconnected);
    const int error = WSAGetLastError();
    if (error == WSAEWOULDBLOCK)
        return std::size_t{0};
    return Broken(error);
}

WriteResult TcpSocket::Send(const std::uint8_t* data, std::size_t count,
                            std::chrono::milliseconds timeout) {
    if (impl_->socket == INVALID_SOCKET)
        return Status::Fail("the connection is not open");
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::size_t done = 0;
    while (done < count) {
        const int want = static_cast<int>(std::min<std::size_t>(count - done, 1u << 20));
        const int n = ::send(impl_->socket, reinterpret_cast<const char*>(data + done), want, 0);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        const int error = WSAGetLastError();
        if (error != WSAEWOULDBLOCK)
            return {Broken(error), done};
        const int ms = MillisecondsLeft(deadline);
        if (ms == 0)
            return {Status::Fail("write timed out"), done};
        fd_set writable;
        FD_ZERO(&writable);
        FD_SET(impl_->socket, &writable);
        timeval tv{ms / 1000, (ms % 1000) * 1000};
        ::select(0, nullptr, &writable, nullptr, &tv);
    }
    return done;
}

Result<std::size_t> TcpSocket::BytesWaiting() const {
    if (impl_->socket == INVALID_SOCKET)
        return Status::Fail("the connection is not open");
    u_long count = 0;
    if (::ioctlsocket(impl_->socket, FIONREAD, &count) != 0)
        return Status::Fail("cannot count input: " +
                            win32::SystemMessage(static_cast<DWORD>(WSAGetLastError())));
    return static_cast<std::size_t>(count);
}

WaitResult TcpSocket::WaitReadable(std::chrono::microseconds timeout) {
    if (impl_->socket == INVALID_SOCKET || impl_->socketEvent == WSA_INVALID_EVENT ||
        impl_->interruptEvent == nullptr) {
        return WaitResult::Error;
    }
    // Bytes already there (the event fires again only after a further recv).
    u_long queued = 0;
    if (::ioctlsocket(impl_->socket, FIONREAD, &queued) == 0 && queued > 0)
        return WaitResult::Readable;
    const HANDLE events[2] = {impl_->socketEvent, impl_->interruptEvent};
    DWORD ms = INFINITE;
    if (timeout.count() >= 0)
        ms = static_cast<DWORD>((timeout.count() + 999) / 1000);
    const DWORD r = WaitForMultipleObjects(2, events, FALSE, ms);
    if (r == WAIT_TIMEOUT)
        return WaitResult::Timeout;
    if (r == WAIT_OBJECT_0 + 1) {
        ResetEvent(impl_->interruptEvent);
        return WaitResult::Interrupted;
    }
    if (r != WAIT_OBJECT_0)
        return WaitResult::Error;
    // Takes the news and clears the event; the end of the connection reads as input too, and
    // Receive then tells it.
    WSANETWORKEVENTS news{};
    if (::WSAEnumNetworkEvents(impl_->socket, impl_->socketEvent, &news) != 0)
        return WaitResult::Error;
    if ((news.lNetworkEvents & (FD_READ | FD_CLOSE)) != 0)
        return WaitResult::Readable;
    return WaitResult::Timeout;
}

void TcpSocket::Interrupt() {
    if (impl_->interruptEvent != nullptr)
        SetEvent(impl_->interruptEvent);
}

}  // namespace serial
