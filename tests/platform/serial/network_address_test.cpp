// Which names open a serial server on the network, and what they hold.

#include "serial/network_address.h"

#include <gtest/gtest.h>

namespace serial {
namespace {

TEST(NetworkAddress, ParsesTheTwoSchemesAndRefusesTheRest) {
    struct Case {
        const char* name;
        bool network;  // a network name at all
        std::optional<NetworkAddress> parsed;
    };
    const Case cases[] = {
        {"tcp://192.168.1.20:4001", true,
         NetworkAddress{NetworkProtocol::RawTcp, "192.168.1.20", 4001}},
        {"rfc2217://box.plant.local:2217", true,
         NetworkAddress{NetworkProtocol::Rfc2217, "box.plant.local", 2217}},
        {"TCP://Host:1", true, NetworkAddress{NetworkProtocol::RawTcp, "Host", 1}},
        {"tcp://[fe80::1]:65535", true, NetworkAddress{NetworkProtocol::RawTcp, "fe80::1", 65535}},
        {"tcp://host", true, std::nullopt},
        {"tcp://:4001", true, std::nullopt},
        {"tcp://host:0", true, std::nullopt},
        {"tcp://host:65536", true, std::nullopt},
        {"tcp://host:40a1", true, std::nullopt},
        {"tcp://fe80::1:4001", true, std::nullopt},
        {"tcp://[::1]4001", true, std::nullopt},
        {"rfc2217://ho st:23", true, std::nullopt},
        {"tcp://a,b:23", true, std::nullopt},
        {"/dev/ttyUSB0", false, std::nullopt},
        {"COM3", false, std::nullopt},
        {"udp://host:4001", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsNetworkName(c.name), c.network);
        EXPECT_EQ(ParseNetworkAddress(c.name), c.parsed);
    }
}

TEST(NetworkAddress, TheRecentListKeepsTheNewestServersOnce) {
    std::vector<std::string> recent;
    for (int port = 1; port <= 10; ++port)
        recent = WithRecentPort(recent, "tcp://h:" + std::to_string(port));
    ASSERT_EQ(recent.size(), kRecentPortCount);
    EXPECT_EQ(recent.front(), "tcp://h:10");
    EXPECT_EQ(recent.back(), "tcp://h:3");
    recent = WithRecentPort(recent, "tcp://h:5");
    EXPECT_EQ(recent.front(), "tcp://h:5");
    EXPECT_EQ(std::count(recent.begin(), recent.end(), "tcp://h:5"), 1);
    EXPECT_EQ(WithRecentPort(recent, "/dev/ttyUSB0"), recent);  // listed anyway
    EXPECT_EQ(WithRecentPort(recent, "tcp://no-port"), recent);
}

}  // namespace
}  // namespace serial
