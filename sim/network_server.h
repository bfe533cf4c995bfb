#pragma once

// A serial device server in front of the simulated line, as an Ethernet-to-RS-485 box in a
// cabinet is in front of a real one: it takes one TCP client at a time and passes the bytes
// between it and the device's pseudo-terminal. Raw TCP leaves the line at the device's speed;
// RFC 2217 lets the client set the line, and the device answers only when the client set its
// speed (as on a serial line).
//
//   sim::NetworkServer server;
//   server.Start(device.DevicePath(), {sim::ServerProtocol::Rfc2217});
//   port.Open("rfc2217://127.0.0.1:" + std::to_string(server.Port()));

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "serial/status.h"

namespace sim {

enum class ServerProtocol : std::uint8_t { RawTcp, Rfc2217 };

struct ServerOptions {
    ServerProtocol protocol = ServerProtocol::RawTcp;
    std::string host = "127.0.0.1";
    std::uint16_t port = 0;  // 0: the system picks a free one (Port() tells it)
    // The network cuts the device's output in pieces of this many bytes, each sent alone
    // after `segmentGap`; 0: as it comes.
    std::size_t segmentBytes = 0;
    std::chrono::microseconds segmentGap{0};
};

class NetworkServer {
  public:
    NetworkServer();
    ~NetworkServer();  // stops
    NetworkServer(const NetworkServer&) = delete;
    NetworkServer& operator=(const NetworkServer&) = delete;

    // Listens on host:port and serves the device at `devicePath` from a thread of its own.
    serial::Status Start(const std::string& devicePath, const ServerOptions& options);
    // Closes the client and the listening socket.
    void Stop();
    std::uint16_t Port() const;
    // Ends the connection of the client now, as a server that restarts does.
    void DropClient();
    // The speed the last client set through RFC 2217; 0 when none did.
    std::uint32_t ClientBaudRate() const;
    bool HasClient() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sim
