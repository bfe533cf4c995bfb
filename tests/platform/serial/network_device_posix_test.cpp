// SerialDevice on a serial server on the network, against a peer on 127.0.0.1 that the test
// plays: raw TCP, RFC 2217 framing both ways, and every way a connection fails.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "serial/rfc2217.h"
#include "serial/serial_device.h"
#include "serial/telnet_codec.h"
#include "support/pty_pair.h"
#include "support/tcp_peer.h"

namespace serial {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using testsupport::TcpListener;
using testsupport::TcpPeer;
namespace telnet = serial::telnet;

bool Contains(const Bytes& haystack, const Bytes& needle) {
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) !=
           haystack.end();
}

// Reads until `count` bytes are in or a second has passed.
Bytes ReadAtLeast(SerialDevice& d, std::size_t count) {
    Bytes out;
    const auto deadline = std::chrono::steady_clock::now() + 1s;
    while (out.size() < count && std::chrono::steady_clock::now() < deadline) {
        if (d.WaitReadable(100ms) != WaitResult::Readable)
            continue;
        std::uint8_t buffer[64];
        const Result<std::size_t> n = d.Read(buffer, sizeof buffer);
        if (!n)
            break;
        out.insert(out.end(), buffer, buffer + n.value());
    }
    return out;
}

TEST(NetworkDevice, RawTcpCarriesTheLineUnchangedAndLeavesItsSettingsToTheServer) {
    TcpListener server;
    SerialDevice d;
    ASSERT_TRUE(d.Open(server.Address("tcp")).ok());
    TcpPeer peer = server.Accept();
    ASSERT_TRUE(peer.ok());
    EXPECT_TRUE(d.IsOpen());
    EXPECT_TRUE(d.LineFixed());
    EXPECT_EQ(d.Name(), server.Address("tcp"));

    const Bytes out{0x01, 0x03, 0xFF, 0xFF, 0x00, 0x0D};
    ASSERT_EQ(d.Write(out.data(), out.size(), 1000ms).written(), out.size());
    EXPECT_EQ(peer.Receive(), out);
    const Bytes in{0xFF, 0xFB, 0x2C, 0x00};  // would be a Telnet command, here it is data
    peer.Send(in);
    EXPECT_EQ(ReadAtLeast(d, in.size()), in);

    const Status configure = d.Configure(LineSettings{});
    EXPECT_EQ(configure.kind(), Failure::LineFixed);
    EXPECT_NE(configure.reason().find("raw TCP"), std::string::npos);
    EXPECT_EQ(d.SetDtr(true).kind(), Failure::LineFixed);
    EXPECT_EQ(d.ModemStatus().status().kind(), Failure::LineFixed);
    // The server switches its own RS-485 line: asking for it here is refused by name.
    const Status direction = d.SetRs485Direction(true);
    EXPECT_EQ(direction.kind(), Failure::Rs485Unsupported);
    EXPECT_NE(direction.reason().find(server.Address("tcp")), std::string::npos);
    EXPECT_TRUE(d.SetRs485Direction(false).ok());
    EXPECT_TRUE(d.Drain().ok());
}

TEST(NetworkDevice, Rfc2217SetsTheLineAndKeepsTelnetOutOfTheData) {
    TcpListener server;
    SerialDevice d;
    ASSERT_TRUE(d.Open(server.Address("rfc2217")).ok());
    TcpPeer peer = server.Accept();
    ASSERT_TRUE(peer.ok());
    EXPECT_FALSE(d.LineFixed());
    EXPECT_TRUE(Contains(peer.Receive(), {telnet::kIac, telnet::kWill, telnet::kComPortOption}));

    LineSettings line;
    line.baudRate = 19200;
    ASSERT_TRUE(d.Configure(line).ok());
    EXPECT_EQ(peer.Receive(), rfc2217::LineRequests(line));
    EXPECT_EQ(d.CurrentSettings().value(), line);
    ASSERT_TRUE(d.SetRts(false).ok());
    EXPECT_EQ(peer.Receive(), rfc2217::Request(rfc2217::kSetControl, Bytes{rfc2217::kRtsOff}));

    // 0xFF in the data is doubled on the wire.
    const Bytes out{0x01, 0x06, 0x00, 0x05, 0xFF, 0xFF};
    ASSERT_EQ(d.Write(out.data(), out.size(), 1000ms).written(), out.size());
    EXPECT_EQ(peer.Receive(), (Bytes{0x01, 0x06, 0x00, 0x05, 0xFF, 0xFF, 0xFF, 0xFF}));

    // The server's negotiation, a modem state notice and data with a doubled 0xFF, one byte a
    // segment: only the data reaches the reader, and the request is answered.
    Bytes wire{telnet::kIac, telnet::kDo,  telnet::kComPortOption, 0x01,          0x03,
               telnet::kIac, telnet::kIac, telnet::kIac,           telnet::kWill, 24};
    const Bytes notice =
        rfc2217::Request(rfc2217::kNotifyModemState + rfc2217::kServerOffset, Bytes{0x30});
    wire.insert(wire.end(), notice.begin(), notice.end());
    wire.push_back(0x7E);
    for (std::uint8_t b : wire) {
        peer.Send({b});
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(ReadAtLeast(d, 4), (Bytes{0x01, 0x03, 0xFF, 0x7E}));
    EXPECT_EQ(peer.Receive(), (Bytes{telnet::kIac, telnet::kDont, 24}));
    const Result<ModemLines> lines = d.ModemStatus();
    ASSERT_TRUE(lines.ok()) << lines.reason();
    EXPECT_TRUE(lines.value().cts);
    EXPECT_TRUE(lines.value().dsr);
    EXPECT_FALSE(lines.value().dcd);
}

TEST(NetworkDevice, TelnetCommandsAloneDoNotEndAWait) {
    TcpListener server;
    SerialDevice d;
    ASSERT_TRUE(d.Open(server.Address("rfc2217")).ok());
    TcpPeer peer = server.Accept();
    peer.Receive();
    peer.Send({telnet::kIac, 241});  // NOP
    EXPECT_EQ(d.WaitReadable(150ms), WaitResult::Timeout);
    EXPECT_EQ(d.BytesWaiting().value(), 0u);
}

TEST(NetworkDevice, ADroppedConnectionIsAnErrorOnceItsDataIsRead) {
    TcpListener server;
    SerialDevice d;
    ASSERT_TRUE(d.Open(server.Address("tcp")).ok());
    TcpPeer peer = server.Accept();
    peer.Send({0x42});
    peer.Close();
    EXPECT_EQ(ReadAtLeast(d, 1), Bytes{0x42});
    EXPECT_EQ(d.WaitReadable(1s), WaitResult::Error);
    std::uint8_t b = 0;
    EXPECT_EQ(d.Read(&b, 1).status().kind(), Failure::Disconnected);
}

TEST(NetworkDevice, AWaitEndsOnInterrupt) {
    TcpListener server;
    SerialDevice d;
    ASSERT_TRUE(d.Open(server.Address("tcp")).ok());
    TcpPeer peer = server.Accept();
    std::thread waker([&] {
        std::this_thread::sleep_for(20ms);
        d.Interrupt();
    });
    EXPECT_EQ(d.WaitReadable(-1us), WaitResult::Interrupted);
    waker.join();
}

// One device goes wherever the name given to each Open says: a port of this machine, a server,
// the port again. What it does and what it refuses follow, and an Interrupt reaches the one in
// use.
TEST(NetworkDevice, EachOpenGoesWhereItsNameSays) {
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    TcpListener server;
    SerialDevice d;
    const Bytes out{0x01, 0x03, 0x00, 0x01};
    auto interrupted = [&d] {
        std::thread waker([&d] {
            std::this_thread::sleep_for(20ms);
            d.Interrupt();
        });
        const WaitResult result = d.WaitReadable(5s);
        waker.join();
        return result == WaitResult::Interrupted;
    };

    ASSERT_TRUE(d.Open(pty.SlavePath()).ok());
    EXPECT_FALSE(d.LineFixed());
    EXPECT_TRUE(d.Configure(LineSettings{}).ok());
    ASSERT_EQ(d.Write(out.data(), out.size(), 1000ms).written(), out.size());
    EXPECT_EQ(pty.Receive(), out);

    ASSERT_TRUE(d.Open(server.Address("tcp")).ok());
    TcpPeer peer = server.Accept();
    ASSERT_TRUE(peer.ok());
    EXPECT_EQ(d.Name(), server.Address("tcp"));
    EXPECT_TRUE(d.LineFixed());
    EXPECT_EQ(d.Configure(LineSettings{}).kind(), Failure::LineFixed);
    ASSERT_EQ(d.Write(out.data(), out.size(), 1000ms).written(), out.size());
    EXPECT_EQ(peer.Receive(), out);
    EXPECT_TRUE(interrupted());

    ASSERT_TRUE(d.Open(pty.SlavePath()).ok());
    EXPECT_EQ(d.Name(), pty.SlavePath());
    EXPECT_FALSE(d.LineFixed());
    ASSERT_EQ(d.Write(out.data(), out.size(), 1000ms).written(), out.size());
    EXPECT_EQ(pty.Receive(), out);
    EXPECT_TRUE(interrupted());
}

TEST(NetworkDevice, ConnectFailuresSayWhich) {
    TcpListener closed;
    const std::string refused = closed.Address("tcp");
    closed.Close();
    struct Case {
        std::string name;
        Failure kind;
    };
    const Case cases[] = {
        {refused, Failure::ConnectionRefused},
        {"rfc2217://no-such-host.invalid:2217", Failure::HostNotFound},
        {"tcp://127.0.0.1", Failure::NotFound},  // no port: no address at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SerialDevice d;
        const Status s = d.Open(c.name);
        EXPECT_EQ(s.kind(), c.kind) << s.reason();
        EXPECT_FALSE(d.IsOpen());
    }
}

// A listener that takes no connections and whose queue is full drops further attempts
// unanswered, as a host behind a firewall does: the connect gives up after its timeout.
TEST(NetworkDevice, AnUnansweredConnectGivesUpAfterItsTimeout) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fillers.push_back(fd);
    }
    std::this_thread::sleep_for(50ms);
    SerialDevice d;
    const auto started = std::chrono::steady_clock::now();
    const Status s = d.Open("tcp://127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(s.kind(), Failure::ConnectTimeout) << s.reason();
    EXPECT_GE(took, 2500ms);
    EXPECT_LT(took, 10s);
    for (int fd : fillers)
        ::close(fd);
    ::close(listener);
}

}  // namespace
}  // namespace serial
