// What the traffic log and the link counters make of exchanges: the pure judgement of a reply,
// and the entries and counters that a scripted sequence of exchanges leaves behind.

#include "link/traffic_log.h"

#include <gtest/gtest.h>

#include "link/exchange.h"
#include "support/scripted_peer.h"

namespace {

using namespace std::chrono_literals;

TEST(ExchangeOutcome, JudgesTheReplyByTheRequest) {
    // Registers asked for: 2, so a fitting reply has byte count 4. write06 carries 0x0163, and the
    // echo with 0x0164 differs by one in the value alone.
    const Bytes read2 = WithCrc({1, 3, 0, 0x10, 0, 2});
    const Bytes write06 = WithCrc({1, 6, 0, 0x30, 1, 0x63});
    const Bytes write16 = WithCrc({1, 0x10, 0, 0x10, 0, 2, 4, 0x12, 0x34, 0x56, 0x78});
    const Bytes query = WithCrc({0xFD, 0xFD, 0xFD, 0, 0});
    using O = ExchangeOutcome;
    struct Case {
        const char* name;
        const Bytes& request;
        Bytes reply;
        ExchangeVerdict verdict;
    };
    // The code beside the outcome is nonzero only for an exception, where it is the byte after
    // function 0x83. An empty reply is NoReply, while three bytes are Invalid and not CrcError.
    // The row with the disagreeing byte count claims 6 data bytes but carries 4, under a valid
    // CRC.
    const Case cases[] = {
        {"read", read2, WithCrc({1, 3, 4, 0, 1, 0, 2}), {O::Ok, 0}},
        {"nothing", read2, {}, {O::NoReply, 0}},
        {"bad CRC", read2, {1, 3, 4, 0, 1, 0, 2, 0, 0}, {O::CrcError, 0}},
        {"exception 2", read2, WithCrc({1, 0x83, 2}), {O::Exception, 2}},
        {"foreign address", read2, WithCrc({2, 3, 4, 0, 1, 0, 2}), {O::Invalid, 0}},
        {"other function", read2, WithCrc({1, 4, 4, 0, 1, 0, 2}), {O::Invalid, 0}},
        {"byte count disagrees with the length",
         read2,
         WithCrc({1, 3, 6, 0, 1, 0, 2}),
         {O::Invalid, 0}},
        {"registers other than asked for", read2, WithCrc({1, 3, 2, 0, 1}), {O::Invalid, 0}},
        {"too short for a CRC", read2, {1, 3, 0}, {O::Invalid, 0}},
        {"write echo", write06, write06, {O::Ok, 0}},
        {"write echo with another value",
         write06,
         WithCrc({1, 6, 0, 0x30, 1, 0x64}),
         {O::EchoError, 0}},
        {"function 16 reply", write16, WithCrc({1, 0x10, 0, 0x10, 0, 2}), {O::Ok, 0}},
        {"function 16 reply, other count",
         write16,
         WithCrc({1, 0x10, 0, 0x10, 0, 3}),
         {O::EchoError, 0}},
        {"discovery", query, WithCrc({0xFD, 0xFD, 0xFD, 3, 5}), {O::Ok, 0}},
        {"discovery, code 9", query, WithCrc({0xFD, 0xFD, 0xFD, 9, 5}), {O::Invalid, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClassifyExchange(c.request, c.reply), c.verdict);
    }
    // The code is printed as two hexadecimal digits, so 0x0B reads 0B. A code without a known
    // meaning still gets a text.
    EXPECT_EQ(OutcomeText({O::Exception, 2}), "异常02 非法数据地址");
    EXPECT_EQ(OutcomeText({O::Exception, 0x0B}), "异常0B 网关目标设备无响应");
    EXPECT_EQ(OutcomeText({O::Exception, 0x63}), "异常63 未知异常");
}

TEST(TrafficLog, KeepsOnlyTheNewestEntriesAndHandsOnWhatIsNew) {
    // Room for five entries. The four exchanges below write eight, numbered from 1, so 1 to 3 are
    // pushed out and 4 to 8 remain.
    TrafficLog log(5);
    const Bytes request = WithCrc({1, 3, 0, 1, 0, 1});
    const auto t = std::chrono::steady_clock::now();
    for (int i = 0; i < 4; ++i)  // two entries each: request and silence
        log.RecordExchange(request, {}, t, t + 500ms);
    const std::vector<TrafficEntry> all = log.Entries();
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all.front().sequence, 4u);
    EXPECT_EQ(all.back().sequence, 8u);
    // Only sequences above the given one count: after 6 there are 7 and 8, after 8 there is
    // nothing. A reader can therefore pass the last sequence it has seen and get no entry twice.
    EXPECT_EQ(log.EntriesAfter(6, 100).size(), 2u);
    EXPECT_EQ(log.EntriesAfter(8, 100).size(), 0u);
    EXPECT_EQ(log.EntriesAfter(0, 2).front().sequence, 7u);  // the newest when limited
    // All four silences are counted although the log no longer holds all of their entries, so the
    // counters cannot be derived from Entries().
    EXPECT_EQ(log.Counters().noReply, 4u);
    log.Clear();
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(log.Counters().requests, 4u);  // clearing the view keeps the counts

    // What happens to the port is a line of its own, counted as no request.
    log.RecordEvent("串口 COM3 已打开，9600 8N1");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(FormatTrafficLine(log.Entries()[0], "12:00:00.000"),
              "12:00:00.000  ==  串口 COM3 已打开，9600 8N1");
    EXPECT_EQ(log.Counters().requests, 4u);
}

class TrafficThroughTheLink : public ::testing::Test, public LinkTest {
  protected:
    // The LinkTest base is set up before this body runs. Emptying the log and the counters here
    // lets the tests index entries from 0 and compare exact totals.
    TrafficThroughTheLink() {
        link.Traffic().ResetCounters();
        link.Traffic().Clear();
    }
    ExchangeResult Exchange(const Bytes& request) { return link.Exchange(request); }
};

TEST_F(TrafficThroughTheLink, EveryFrameIsLoggedWithItsOutcomeAndCounted) {
    const Bytes request = WithCrc({1, 3, 0, 1, 0, 1});
    const Bytes good = WithCrc({1, 3, 2, 0, 0xEB});
    // What the caller is told agrees with what the log counts.
    const Bytes refusal = WithCrc({1, 0x83, 2});
    // The data of the good reply with zeros where its CRC belongs, so the CRC alone decides the
    // outcome.
    const Bytes damaged{1, 3, 2, 0, 0xEB, 0, 0};
    peer.AnswerNext(good);
    EXPECT_EQ(Exchange(request), (ExchangeResult{ExchangeOutcome::Ok, 0, good}));
    peer.AnswerNext(refusal);
    EXPECT_EQ(Exchange(request), (ExchangeResult{ExchangeOutcome::Exception, 2, refusal}));
    peer.AnswerNext(damaged);
    EXPECT_EQ(Exchange(request), (ExchangeResult{ExchangeOutcome::CrcError, 0, damaged}));
    // With no answer queued, the peer stays silent and each exchange runs until it gives up.
    for (int i = 0; i < 3; ++i)  // no answer
        EXPECT_EQ(Exchange(request), (ExchangeResult{ExchangeOutcome::NoReply, 0, {}}));

    LinkCounters expected;
    // One good, one exception, one damaged and three silent exchanges make six. The silent ones
    // come last and without a break, so silentInARow equals noReply here. The whole struct is
    // compared, so a counter not set here must still have its default.
    expected.requests = 6;
    expected.good = 1;
    expected.exceptions = 1;
    expected.checkErrors = 1;
    expected.noReply = 3;
    expected.silentInARow = 3;
    EXPECT_EQ(link.Traffic().Counters(), expected);

    const std::vector<TrafficEntry> entries = link.Traffic().Entries();
    // Two entries for each of the six exchanges: the request at an even index, its result at the
    // odd one after it. Index 3 is therefore the exception, 5 the damaged reply and 11 the last
    // silence.
    ASSERT_EQ(entries.size(), 12u);
    EXPECT_EQ(entries[0].direction, TrafficDirection::Sent);
    EXPECT_EQ(entries[0].bytes, request);
    EXPECT_EQ(entries[1].direction, TrafficDirection::Received);
    EXPECT_EQ(entries[1].bytes, good);
    EXPECT_EQ(FormatTrafficLine(entries[0], "12:00:00.000"),
              "12:00:00.000  发  01 03 00 01 00 01 D5 CA");
    const std::string exception = FormatTrafficLine(entries[3], "t");
    // The line is compared only up to the first "  (", and what follows is left unchecked.
    EXPECT_EQ(exception.substr(0, exception.find("  (")),
              "t  收  01 83 02 C0 F1  异常02 非法数据地址");
    EXPECT_EQ(entries[5].verdict.outcome, ExchangeOutcome::CrcError);
    EXPECT_EQ(entries[11].direction, TrafficDirection::Silence);
    // Only a lower bound, because a loaded machine can make the wait longer.
    EXPECT_GE(entries[11].elapsedMs, 490);

    // A reply clears the run of silence.
    peer.AnswerNext(good);
    Exchange(request);
    EXPECT_EQ(link.Traffic().Counters().silentInARow, 0u);
}

TEST_F(TrafficThroughTheLink, ALateReplyIsLoggedAsLateBeforeTheNextRequest) {
    const Bytes request = WithCrc({1, 3, 0, 1, 0, 1});
    const Bytes late = WithCrc({1, 3, 2, 0, 0xEB});
    // The reply leaves 200 ms after the request, about 100 ms after the exchange below has given
    // up.
    peer.AnswerNext({Burst{late, 200ms}});
    link.Exchange(request, ExchangeTiming{0, kPollIntervalMs, 10});  // gives up after 100 ms
    // Long enough for the delayed reply to arrive and be complete before the next request, which
    // is when it gets logged as late.
    std::this_thread::sleep_for(700ms);
    // The same bytes as the late frame, so content cannot tell the two apart. Taking the stale
    // frame as the answer would leave no Late entry and fail the count of six.
    peer.AnswerNext(late);
    Exchange(request);
    const std::vector<TrafficEntry> entries = link.Traffic().Entries();
    // Sent, no reply, the late reply, how late it was, sent, the reply.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[2].direction, TrafficDirection::Late);
    EXPECT_NE(FormatTrafficLine(entries[2], "t").find("迟到"), std::string::npos);
    EXPECT_EQ(entries[2].bytes, late);
    // The late frame brings an event entry with it, whose note advises a longer timeout.
    EXPECT_EQ(entries[3].direction, TrafficDirection::Event);
    EXPECT_NE(entries[3].note.find("请加大超时"), std::string::npos);
    EXPECT_EQ(entries[5].verdict.outcome, ExchangeOutcome::Ok);
}

}  // namespace
