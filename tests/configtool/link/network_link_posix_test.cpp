// The link over a serial server on the network, against a server the test plays on 127.0.0.1:
// TCP splits a reply anywhere, pauses inside it longer than a frame gap, and merges it with
// what follows; the reply is still exactly the reply.

#include <gtest/gtest.h>

#include <thread>

#include "link/link.h"
#include "support/scripted_peer.h"
#include "support/tcp_peer.h"

namespace {

using namespace std::chrono_literals;
using testsupport::TcpListener;
using testsupport::TcpPeer;

const Bytes kRequest = WithCrc({5, 3, 0, 1, 0, 2});
const Bytes kReply = WithCrc({5, 3, 4, 0x00, 0xEB, 0xFF, 0xFF});

class NetworkLinkTest : public ::testing::Test {
  protected:
    void Connect(std::uint32_t baudRate = 9600) {
        link.Port().SetParams(server.Address("tcp"), 8, 0, 0, baudRate);
        ASSERT_TRUE(link.Open());
        peer = server.Accept();
        ASSERT_TRUE(peer.ok());
    }
    // Sends the request and answers it as `answer` says, on a thread of its own.
    Bytes Exchange(const std::function<void()>& answer) {
        std::thread answering([&] {
            EXPECT_EQ(peer.Receive(), kRequest);
            answer();
        });
        ExchangeResult result = link.Exchange(kRequest);
        answering.join();
        return std::move(result.reply);
    }

    TcpListener server;
    TcpPeer peer;
    CLink link;
};

TEST_F(NetworkLinkTest, AReplyInOneByteSegmentsWithPausesLongerThanAFrameGapIsOneReply) {
    Connect();
    const Bytes got = Exchange([&] {
        for (std::uint8_t b : kReply) {
            peer.Send({b});
            std::this_thread::sleep_for(kFrameSilence + 15ms);
        }
    });
    EXPECT_EQ(got, kReply);
    EXPECT_EQ(link.Traffic().Counters().good, 1u);
}

TEST_F(NetworkLinkTest, AReplyMergedWithTheNextFrameIsCutAtItsEnd) {
    Connect();
    const Bytes stray = WithCrc({9, 3, 2, 0x12, 0x34});
    Bytes merged = kReply;
    merged.insert(merged.end(), stray.begin(), stray.end());
    EXPECT_EQ(Exchange([&] { peer.Send(merged); }), kReply);
    // The frame that came after it is not taken for the answer to the next request, also
    // when that answer follows it in one segment.
    EXPECT_EQ(Exchange([&] { peer.Send(kReply); }), kReply);
    Bytes late = stray;
    late.insert(late.end(), kReply.begin(), kReply.end());
    EXPECT_EQ(Exchange([&] { peer.Send(late); }), kReply);
    EXPECT_EQ(link.Traffic().Counters().good, 3u);
}

// On a serial line a reply cannot begin before the request has crossed it; over a network the
// server answers when it likes (here sooner than 8 bytes take at 1200 baud), and the time the
// reply came says nothing of the line: it is taken by its shape.
TEST_F(NetworkLinkTest, AReplySoonerThanTheRequestCouldCrossTheLineIsTaken) {
    Connect(1200);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Exchange([&] { peer.Send(kReply); }), kReply);
    EXPECT_EQ(link.Traffic().Counters().good, 3u);
}

TEST(NetworkLink, TheReplyTimeoutAllowsForTheRoundTripOverANetwork) {
    CLink link;
    const ExchangeTiming standard{};
    link.Port().SetParams("/dev/ttyUSB0", 8, 0, 0, 9600);
    EXPECT_EQ(link.ReplyTimeout(standard), 500ms);
    link.Port().SetParams("rfc2217://10.0.0.7:2217", 8, 0, 0, 9600);
    EXPECT_EQ(link.ReplyTimeout(standard), 700ms);
    LinkOptions options;
    options.replyTimeout = 300ms;
    options.networkAllowance = 50ms;
    link.SetOptions(options);
    EXPECT_EQ(link.ReplyTimeout(standard), 350ms);
    EXPECT_EQ(link.ReplyTimeout(ExchangeTiming{0, kPollIntervalMs, kPollLimitWriteRegs}), 1050ms);
}

}  // namespace
