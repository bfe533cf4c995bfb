#pragma once

// A TCP connection to a serial server, as the network device needs it: connect within a
// timeout, send, receive what is there without waiting, and wait for input in a way that
// another thread can interrupt. One implementation per operating system (tcp_socket_posix.cpp
// over BSD sockets, tcp_socket_win32.cpp over Winsock).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "serial_device.h"

namespace serial {

// How long a connection attempt may take before it is given up.
inline constexpr std::chrono::milliseconds kConnectTimeout{3000};

class TcpSocket {
  public:
    TcpSocket();
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Connects to host:port; `shown` names the server in the reasons of a failure. The
    // failures are told apart: HostNotFound, ConnectionRefused, ConnectTimeout,
    // HostUnreachable.
    Status Connect(const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout,
                   const std::string& shown);
    void Close();
    bool IsOpen() const;

    // What has arrived, at most maxBytes, without waiting; 0 when nothing has. Fails with
    // Failure::Disconnected once the server has closed the connection or it broke.
    Result<std::size_t> Receive(std::uint8_t* buffer, std::size_t maxBytes);
    // Sends all bytes, waiting at most timeout for room; a send that stops short says how many
    // bytes the system took.
    WriteResult Send(const std::uint8_t* data, std::size_t count,
                     std::chrono::milliseconds timeout);
    // Bytes received and not yet taken.
    Result<std::size_t> BytesWaiting() const;
    // Waits until something can be received (also the end of the connection), the timeout
    // passes or Interrupt() is called. A negative timeout waits without limit.
    WaitResult WaitReadable(std::chrono::microseconds timeout);
    void Interrupt();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace serial
