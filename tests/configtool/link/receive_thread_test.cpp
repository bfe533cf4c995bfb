// Frames cut from the line by the receive thread, against a peer on a pseudo-terminal.

#include <gtest/gtest.h>

#include <thread>

#include "link/exchange.h"
#include "support/scripted_peer.h"

namespace {

using namespace std::chrono_literals;

class ReceiveThreadTest : public ::testing::Test, public LinkTest {
  protected:
    Bytes NextFrame(std::chrono::milliseconds wait = 500ms) {
        std::uint8_t buffer[kLinkBufferSize];
        const std::uint16_t n =
            link.WaitReadRing(buffer, kLinkBufferSize, std::chrono::steady_clock::now() + wait);
        return Bytes(buffer, buffer + n);
    }
};

// A loaded machine can stretch a 5 ms pause past the silence; such a run shows nothing and
// is made again.
TEST_F(ReceiveThreadTest, BurstsCloserThanTheSilenceAreOneFrame) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        const auto start = std::chrono::steady_clock::now();
        peer.Pty().Send({1, 3, 2, 0});
        std::this_thread::sleep_for(5ms);
        peer.Pty().Send({0xEB, 0xF9, 0xCB});
        const bool closeEnough = std::chrono::steady_clock::now() - start < kFrameSilence / 2;
        const Bytes frame = NextFrame();
        if (closeEnough) {
            EXPECT_EQ(frame, (Bytes{1, 3, 2, 0, 0xEB, 0xF9, 0xCB}));
            return;
        }
        if (frame.size() < 7)
            NextFrame();
    }
    GTEST_SKIP() << "the machine never sent two bursts within half the silence";
}

TEST_F(ReceiveThreadTest, BurstsFurtherApartThanTheSilenceAreTwoFrames) {
    peer.Pty().Send({1, 2, 3});
    std::this_thread::sleep_for(100ms);  // well past the 30 ms, also where writes are slow
    peer.Pty().Send({4, 5});
    EXPECT_EQ(NextFrame(), (Bytes{1, 2, 3}));
    EXPECT_EQ(NextFrame(), (Bytes{4, 5}));
}

TEST_F(ReceiveThreadTest, TheExpectedReplyIsHandedOverWithoutWaitingForSilence) {
    // A byte that follows the complete reply within the silence would join its frame if the
    // receiver waited for silence; handed over early, the reply stands alone.
    const Bytes request = WithCrc({1, 3, 0, 1, 0, 1});
    const Bytes reply = WithCrc({1, 3, 2, 0, 0xEB});
    peer.AnswerNext({Burst{reply}, Burst{{0x55}, 20ms}});
    EXPECT_EQ(link.Exchange(request).reply, reply);
    EXPECT_EQ(NextFrame(), Bytes{0x55});
}

// The reply and what follows it on the line come in one piece (an adapter hands over what it
// has gathered): the reply is taken, what followed it is discarded as late before the next
// request, which gets its own answer.
TEST_F(ReceiveThreadTest, AReplyArrivingTogetherWithWhatFollowsItIsCutFromIt) {
    const Bytes request = WithCrc({1, 3, 0, 1, 0, 1});
    const Bytes reply = WithCrc({1, 3, 2, 0, 0xEB});
    Bytes twice = reply;
    twice.insert(twice.end(), reply.begin(), reply.end());
    twice.push_back(0x55);
    const Bytes next = WithCrc({1, 3, 2, 0, 0xEC});
    peer.AnswerNext({Burst{twice}});
    peer.AnswerNext(next);
    for (const Bytes& expected : {reply, next}) {
        ASSERT_EQ(link.Exchange(request).reply, expected);
    }
    bool late = false;
    for (const TrafficEntry& e : link.Traffic().Entries())
        late = late || e.direction == TrafficDirection::Late;
    EXPECT_TRUE(late) << "the copy and the byte after it were discarded as late";
}

// Another master's read of the same device, a sound frame of another length, comes just before
// the reply: it is no reply to this request, whatever its CRC says.
TEST_F(ReceiveThreadTest, AReadReplyOfAnotherLengthIsNotTheReply) {
    const Bytes request = WithCrc({1, 3, 0, 1, 0, 1});
    const Bytes other = WithCrc({1, 3, 4, 0, 0xEB, 0, 0xEC});
    Bytes both = other;
    const Bytes reply = WithCrc({1, 3, 2, 0, 0xEB});
    both.insert(both.end(), reply.begin(), reply.end());
    peer.AnswerNext({Burst{both}});
    EXPECT_NE(link.Exchange(request).outcome, ExchangeOutcome::Ok);
    EXPECT_EQ(link.Traffic().Counters().good, 0u);
}

// Bytes on their way when the port closed belong to the line as it was: the first frame
// after reopening is only what came after, and what was dropped is in the log.
TEST_F(ReceiveThreadTest, ABusyLineLeavesNothingBehindAcrossAReopen) {
    peer.Pty().Send({0xAA, 0xBB});
    for (int i = 0; i < 1000 && link.StagedBytes() + link.FrameBytes() < 2; ++i)
        std::this_thread::sleep_for(1ms);
    link.Port().Close();
    ASSERT_TRUE(link.Open());
    peer.Pty().Send({0xCC});
    EXPECT_EQ(NextFrame(2s), (Bytes{0xCC}));
    bool logged = false;
    for (const TrafficEntry& e : link.Traffic().Entries())
        logged = logged || (e.direction == TrafficDirection::Stray && e.bytes == Bytes{0xAA, 0xBB});
    EXPECT_TRUE(logged);
}

TEST_F(ReceiveThreadTest, GarbageUpToTheRingCapacityNeverOverrunsIt) {
    Bytes flood(5000, 0x5A);
    peer.Pty().Send(flood);
    const Bytes frame = NextFrame(2s);
    EXPECT_EQ(frame.size(), 1024u);  // one ReadRing takes at most its buffer
    EXPECT_LE(link.FrameBytes(), 4095 - 1024);
}

TEST_F(ReceiveThreadTest, ReadRingTakesAtMostMaxBytesAndLeavesTheRest) {
    Bytes burst(1500);
    for (std::size_t i = 0; i < burst.size(); ++i)
        burst[i] = static_cast<std::uint8_t>(i);
    peer.Pty().Send(burst);
    std::uint8_t buffer[1024];
    ASSERT_EQ(link.WaitReadRing(buffer, 1024, std::chrono::steady_clock::now() + 2s), 1024);
    EXPECT_EQ(buffer[1023], static_cast<std::uint8_t>(1023));
    // The rest of a frame published in parts by the pseudo-terminal comes in the same frame
    // or the next; either way nothing is lost and nothing repeats.
    std::size_t rest = 0;
    while (const std::uint16_t n =
               link.WaitReadRing(buffer, 1024, std::chrono::steady_clock::now() + 200ms)) {
        EXPECT_EQ(buffer[0], static_cast<std::uint8_t>(1024 + rest));
        rest += n;
    }
    EXPECT_EQ(rest, 476u);
    EXPECT_EQ(link.FrameBytes(), 0);
}

}  // namespace
