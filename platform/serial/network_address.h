#pragma once

// The names that open a serial server on the network instead of a port of this machine:
// "tcp://HOST:PORT" (raw bytes of the line, the speed set in the server) and
// "rfc2217://HOST:PORT" (Telnet with the COM port control option, the client sets the line).
// An IPv6 host is written in brackets: "tcp://[::1]:4001".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace serial {

enum class NetworkProtocol : std::uint8_t { RawTcp, Rfc2217 };

struct NetworkAddress {
    NetworkProtocol protocol = NetworkProtocol::RawTcp;
    std::string host;
    std::uint16_t port = 0;

    friend bool operator==(const NetworkAddress&, const NetworkAddress&) = default;
};

// True when the name starts with one of the two schemes, whether or not the rest is valid.
bool IsNetworkName(const std::string& name);

// The address a name holds; nothing when it is no network name or is malformed (no host, no
// port, a port outside 1..65535).
std::optional<NetworkAddress> ParseNetworkAddress(const std::string& name);

// How many serial servers the programs remember for their port lists.
inline constexpr std::size_t kRecentPortCount = 8;

// The recent list with `name` at its front (moved there when it was in it already), at most
// kRecentPortCount long. Only valid network addresses are remembered: the ports of this machine
// are listed anyway.
std::vector<std::string> WithRecentPort(std::vector<std::string> recent, const std::string& name);

}  // namespace serial
