#pragma once

// The far end of a TCP connection for tests: a listener on 127.0.0.1 at a port the system
// picks, and the connection it accepts, played by the test byte by byte (POSIX only).

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class TcpPeer;

class TcpListener {
  public:
    TcpListener();  // listening at once, on 127.0.0.1:Port()
    ~TcpListener();
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    std::uint16_t Port() const { return port_; }
    // "tcp://127.0.0.1:PORT" and the like.
    std::string Address(const std::string& scheme) const;
    // The next connection; a peer that is not ok() when none came in time.
    TcpPeer Accept(std::chrono::milliseconds timeout = std::chrono::milliseconds(2000));
    // Stops listening: connecting is then refused.
    void Close();

  private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

class TcpPeer {
  public:
    explicit TcpPeer(int fd = -1) : fd_(fd) {}
    TcpPeer(TcpPeer&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    TcpPeer& operator=(TcpPeer&& other) noexcept;
    ~TcpPeer();

    bool ok() const { return fd_ >= 0; }
    // Each call is one segment on the wire (no Nagle delay).
    void Send(const std::vector<std::uint8_t>& bytes);
    // Everything that arrives, waiting at most `wait` for the first byte and `quiet` of
    // silence after the last one.
    std::vector<std::uint8_t> Receive(
        std::chrono::milliseconds wait = std::chrono::milliseconds(1000),
        std::chrono::milliseconds quiet = std::chrono::milliseconds(30));
    void Close();

  private:
    int fd_ = -1;
};

}  // namespace testsupport
