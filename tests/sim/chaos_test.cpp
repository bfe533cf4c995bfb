// A bad line (--chaos): what each kind of spoilt reply looks like to a master, that a seed
// repeats its choices, and that the log keeps the truth about every reply.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "chaos.h"
#include "command_line.h"
#include "simulator.h"
#include "test_master.h"

namespace simtest {
namespace {

using namespace std::chrono_literals;

// Register 48 of th-display holds 350 (0x015E) until written.
const Bytes kRead48 = WithCrc({1, 3, 0, 48, 0, 1});
const Bytes kReply48 = WithCrc({1, 3, 2, 0x01, 0x5E});

bool CrcGood(const Bytes& frame) {
    return frame.size() > 2 && WithCrc(Bytes(frame.begin(), frame.end() - 2)) == frame;
}

sim::ChaosKind KindOf(const sim::LogEntry& entry) {
    for (int k = 1; k <= sim::kChaosKinds; ++k) {
        const auto kind = static_cast<sim::ChaosKind>(k);
        const std::string tag = "chaos: " + std::string(sim::ChaosKindName(kind));
        if (entry.note.find(tag) != std::string::npos)
            return kind;
    }
    return sim::ChaosKind::None;
}

TEST(ChaosLine, EachKindSpoilsTheReplyItsWay) {
    const sim::ChaosOptions options;
    const auto spoilt = [&](sim::ChaosKind kind, std::uint32_t where = 3, std::uint32_t what = 5) {
        sim::Response r;
        r.bytes = kReply48;
        sim::ChaosLine::Apply(kind, r, options, where, what);
        return r;
    };
    EXPECT_TRUE(spoilt(sim::ChaosKind::Dropped).bytes.empty());

    const sim::Response damaged = spoilt(sim::ChaosKind::Damaged);
    EXPECT_EQ(damaged.bytes.size(), kReply48.size());
    EXPECT_FALSE(CrcGood(damaged.bytes));

    for (std::uint32_t where = 0; where < 20; ++where) {
        const Bytes cut = spoilt(sim::ChaosKind::Truncated, where).bytes;
        EXPECT_GE(cut.size(), 1u);
        EXPECT_LT(cut.size(), kReply48.size());
        EXPECT_TRUE(std::equal(cut.begin(), cut.end(), kReply48.begin()));
    }

    const sim::Response late = spoilt(sim::ChaosKind::Delayed);
    EXPECT_EQ(late.bytes, kReply48);
    EXPECT_EQ(late.turnaround, options.delay);
    EXPECT_FALSE(late.heldBack);

    // 2 to 5 timeouts of 500 ms, both ends reached, whatever the draw.
    for (const std::uint32_t what : {0u, 1u, 1000u, 1500u, 1501u, 123456789u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(what);
        const sim::Response veryLate = spoilt(sim::ChaosKind::VeryLate, 3, what);
        EXPECT_EQ(veryLate.bytes, kReply48);
        EXPECT_TRUE(veryLate.heldBack);
        EXPECT_GE(veryLate.turnaround, 2 * options.masterTimeout);
        EXPECT_LE(veryLate.turnaround, 5 * options.masterTimeout);
    }
    EXPECT_EQ(spoilt(sim::ChaosKind::VeryLate, 3, 0).turnaround, 1000ms);
    EXPECT_EQ(spoilt(sim::ChaosKind::VeryLate, 3, 1500).turnaround, 2500ms);

    const sim::Response split = spoilt(sim::ChaosKind::Split);
    EXPECT_EQ(split.bytes, kReply48);
    EXPECT_GT(split.splitAt, 0u);
    EXPECT_LT(split.splitAt, kReply48.size());
    EXPECT_EQ(split.splitGap, options.splitGap);

    const sim::Response stray = spoilt(sim::ChaosKind::Stray);
    ASSERT_GT(stray.bytes.size(), kReply48.size());
    EXPECT_EQ(stray.trailingGarbage, stray.bytes.size() - kReply48.size());
    EXPECT_TRUE(std::equal(kReply48.begin(), kReply48.end(), stray.bytes.begin()));

    EXPECT_EQ(spoilt(sim::ChaosKind::Exception).bytes, WithCrc({1, 0x83, 4}));

    const sim::Response twice = spoilt(sim::ChaosKind::Duplicated);
    Bytes both = kReply48;
    both.insert(both.end(), kReply48.begin(), kReply48.end());
    EXPECT_EQ(twice.bytes, both);
    EXPECT_EQ(twice.trailingGarbage, kReply48.size());

    // A sound read of one register more, then the reply.
    const Bytes led = spoilt(sim::ChaosKind::Foreign).bytes;
    ASSERT_EQ(led.size(), 9 + kReply48.size());
    const Bytes other(led.begin(), led.begin() + 9);
    EXPECT_TRUE(CrcGood(other));
    EXPECT_EQ(Bytes(other.begin(), other.begin() + 3), (Bytes{1, 3, 4}));
    EXPECT_TRUE(std::equal(kReply48.begin(), kReply48.end(), led.begin() + 9));
}

// The kinds the line chose for `reads` reads, as the log tells them.
std::vector<sim::ChaosKind> ChaosKinds(std::uint32_t seed, double rate, int reads) {
    sim::Options options;
    options.profile = "th-display";
    options.liveValues = false;
    options.baudRate = 115200;
    options.turnaround = 0us;
    options.chaos = sim::ChaosOptions{
        .seed = seed, .rate = rate, .delay = 0ms, .splitGap = 0ms, .masterTimeout = 0ms};
    sim::Simulator device;
    std::vector<sim::ChaosKind> kinds;
    if (!device.Start(options).ok())
        return kinds;
    TestMaster master(device.DevicePath(), options.baudRate);
    for (int i = 0; i < reads; ++i)
        master.AskFor(kRead48, 64, 20ms);
    device.WaitForLog(static_cast<std::size_t>(reads), 5s);
    for (const sim::LogEntry& e : device.Log()) {
        kinds.push_back(KindOf(e));
        // The truth: the device's own answer, whatever the line made of it.
        EXPECT_EQ(e.answer, kReply48);
        EXPECT_EQ(e.intact, kinds.back() == sim::ChaosKind::None) << e.note;
    }
    return kinds;
}

TEST(ChaosLine, SpoilsAboutTheRateWithEveryKindAndTheSameOnesForASeed) {
    const std::vector<sim::ChaosKind> first = ChaosKinds(11, 0.5, 120);
    ASSERT_EQ(first.size(), 120u);
    const auto spoilt = std::count_if(first.begin(), first.end(),
                                      [](sim::ChaosKind k) { return k != sim::ChaosKind::None; });
    // 60 expected; the bounds are four standard deviations away.
    EXPECT_GE(spoilt, 38);
    EXPECT_LE(spoilt, 82);
    EXPECT_EQ(std::set<sim::ChaosKind>(first.begin(), first.end()).size(), 1u + sim::kChaosKinds)
        << "every kind, and intact replies";
    EXPECT_EQ(ChaosKinds(11, 0.5, 120), first);
    EXPECT_NE(ChaosKinds(12, 0.5, 120), first);
}

// Left out, very late replies never come, and every other kind still does.
TEST(ChaosLine, VeryLateRepliesCanBeLeftOut) {
    sim::ChaosLine line(sim::ChaosOptions{.seed = 11, .rate = 1, .veryLate = false});
    std::set<sim::ChaosKind> seen;
    for (int i = 0; i < 300; ++i) {
        sim::Response r;
        r.bytes = kReply48;
        seen.insert(line.Spoil(r));
    }
    EXPECT_EQ(seen.count(sim::ChaosKind::VeryLate), 0u);
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(sim::kChaosKinds - 1));
}

// What the master gets on the line for each kind, in time: a late reply comes late, a split
// one in two pieces with a pause, a duplicated one twice.
TEST(ChaosLine, TheMasterSeesWhatTheLogSays) {
    sim::Options options;
    options.profile = "th-display";
    options.liveValues = false;
    // Very late replies come 120 to 300 ms late: still within each exchange.
    options.chaos = sim::ChaosOptions{
        .seed = 3, .rate = 1, .delay = 200ms, .splitGap = 60ms, .masterTimeout = 60ms};
    sim::Simulator device;
    ASSERT_TRUE(device.Start(options).ok());
    TestMaster master(device.DevicePath(), options.baudRate);
    std::vector<TestMaster::Reply> replies;
    for (int i = 0; i < 24; ++i)
        replies.push_back(master.Exchange(kRead48, 400ms, 150ms));
    const std::vector<sim::LogEntry> log = device.Log();
    ASSERT_EQ(log.size(), replies.size());
    std::set<sim::ChaosKind> seen;
    for (std::size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(log[i].note);
        const TestMaster::Reply& r = replies[i];
        const Bytes got = r.Joined();
        const sim::ChaosKind kind = KindOf(log[i]);
        seen.insert(kind);
        EXPECT_FALSE(log[i].intact);
        EXPECT_EQ(log[i].answer, kReply48);
        EXPECT_EQ(got, log[i].reply) << "the log holds what went on the line";
        switch (kind) {
            case sim::ChaosKind::None:
                ADD_FAILURE() << "rate 1 spoils every reply";
                break;
            case sim::ChaosKind::Dropped:
                EXPECT_TRUE(got.empty());
                break;
            case sim::ChaosKind::Damaged:
                EXPECT_EQ(got.size(), kReply48.size());
                EXPECT_FALSE(CrcGood(got));
                break;
            case sim::ChaosKind::Truncated:
                EXPECT_LT(got.size(), kReply48.size());
                break;
            case sim::ChaosKind::Delayed:
                EXPECT_EQ(got, kReply48);
                ASSERT_FALSE(r.chunks.empty());
                EXPECT_GE(r.chunks.front().at - r.sent, 200ms);
                break;
            case sim::ChaosKind::VeryLate:
                EXPECT_EQ(got, kReply48);
                ASSERT_FALSE(r.chunks.empty());
                EXPECT_GE(r.chunks.front().at - r.sent, 120ms);
                break;
            case sim::ChaosKind::Split:
            case sim::ChaosKind::Duplicated: {
                EXPECT_TRUE(kind == sim::ChaosKind::Split ? got == kReply48
                                                          : got.size() == 2 * kReply48.size());
                // A pause longer than any frame gap somewhere in the reply.
                bool paused = false;
                for (std::size_t c = 1; c < r.chunks.size(); ++c)
                    paused |= r.chunks[c].at - r.chunks[c - 1].at >= 30ms;
                if (kind == sim::ChaosKind::Split) {
                    EXPECT_TRUE(paused);
                }
                break;
            }
            case sim::ChaosKind::Stray:
                EXPECT_GT(got.size(), kReply48.size());
                EXPECT_TRUE(std::equal(kReply48.begin(), kReply48.end(), got.begin()));
                break;
            case sim::ChaosKind::Exception:
                EXPECT_EQ(got, WithCrc({1, 0x83, 4}));
                break;
            case sim::ChaosKind::Foreign:
                ASSERT_GT(got.size(), kReply48.size());
                EXPECT_TRUE(std::equal(kReply48.begin(), kReply48.end(),
                                       got.end() - static_cast<long>(kReply48.size())));
                break;
        }
    }
    EXPECT_GE(seen.size(), 6u) << "24 replies show most kinds";
}

// The first seed whose line makes the first reply very late, at rate 1.
std::uint32_t SeedOfAVeryLateFirstReply() {
    for (std::uint32_t seed = 1;; ++seed) {
        sim::ChaosLine line(sim::ChaosOptions{.seed = seed, .rate = 1});
        sim::Response r;
        r.bytes = kReply48;
        if (line.Spoil(r) == sim::ChaosKind::VeryLate)
            return seed;
    }
}

// A very late reply comes 2 to 5 timeouts after its request, whole, and the device hears and
// answers the master's next request meanwhile. The log keeps its reply with the request.
TEST(ChaosLine, AVeryLateReplyLetsTheDeviceAnswerTheNextRequestFirst) {
    sim::Options options;
    options.profile = "th-display";
    options.liveValues = false;
    options.baudRate = 115200;
    options.chaos =
        sim::ChaosOptions{.seed = SeedOfAVeryLateFirstReply(), .rate = 1, .masterTimeout = 300ms};
    sim::Simulator device;
    ASSERT_TRUE(device.Start(options).ok());
    TestMaster master(device.DevicePath(), options.baudRate);

    EXPECT_TRUE(master.Exchange(kRead48, 150ms).chunks.empty()) << "the master gives up";
    ASSERT_TRUE(device.SetChaos(std::nullopt).ok());
    const Bytes write48 = WithCrc({1, 6, 0, 48, 0, 7});
    const TestMaster::Reply written = master.Exchange(write48, 1s);
    EXPECT_EQ(written.Joined(), write48);
    const TestMaster::Reply late = master.Listen(3s, 100ms);
    EXPECT_EQ(late.Joined(), kReply48) << "whole, with the value read when it was asked for";
    ASSERT_FALSE(written.chunks.empty());
    ASSERT_FALSE(late.chunks.empty());
    EXPECT_LT(written.chunks.back().at, late.chunks.front().at);

    const std::vector<sim::LogEntry> log = device.Log();
    ASSERT_EQ(log.size(), 2u);
    SCOPED_TRACE(log[0].note);
    EXPECT_EQ(KindOf(log[0]), sim::ChaosKind::VeryLate);
    EXPECT_EQ(log[0].request, kRead48);
    EXPECT_EQ(log[0].answer, kReply48);
    EXPECT_EQ(log[0].reply, kReply48);
    EXPECT_FALSE(log[0].intact);
    EXPECT_EQ(log[1].request, write48);
    EXPECT_LE(log[1].replyEnd, log[0].replyStart) << "the next request was answered first";
    // The delay drawn, in the note, and the one the line kept (a busy machine only adds).
    const std::size_t open = log[0].note.rfind('(');
    ASSERT_NE(open, std::string::npos);
    const int drawn = std::stoi(log[0].note.substr(open + 1));
    EXPECT_GE(drawn, 600);
    EXPECT_LE(drawn, 1500);
    EXPECT_GE(log[0].replyStart - log[0].received, std::chrono::milliseconds(drawn));
}

// A write the line spoils was still carried out: the register holds what the device says.
TEST(ChaosLine, WritesAreCarriedOutWhateverTheLineDoesToTheReply) {
    sim::Options options;
    options.profile = "th-display";
    options.liveValues = false;
    options.baudRate = 115200;
    options.chaos = sim::ChaosOptions{
        .seed = 5, .rate = 1, .delay = 0ms, .splitGap = 0ms, .masterTimeout = 0ms};
    sim::Simulator device;
    ASSERT_TRUE(device.Start(options).ok());
    TestMaster master(device.DevicePath(), options.baudRate);
    for (std::uint16_t v = 400; v < 410; ++v) {
        master.AskFor(WithCrc({1, 6, 0, 48, static_cast<std::uint8_t>(v >> 8),
                               static_cast<std::uint8_t>(v & 0xFF)}),
                      64, 20ms);
        device.WaitForLog(v - 399u, 2s);
        EXPECT_EQ(device.GetRegister(48), v);
    }
    ASSERT_TRUE(device.SetChaos(std::nullopt).ok());
    EXPECT_FALSE(device.SetChaos(sim::ChaosOptions{.rate = 2}).ok());
}

TEST(ChaosLine, CommandLine) {
    const sim::CommandLine plain = sim::ParseCommandLine({"--chaos", "7"});
    ASSERT_EQ(plain.error, "");
    ASSERT_TRUE(plain.options.chaos);
    EXPECT_EQ(plain.options.chaos->seed, 7u);
    EXPECT_EQ(plain.options.chaos->rate, 0.2);
    EXPECT_EQ(plain.options.chaos->delay, 600ms);

    EXPECT_EQ(plain.options.chaos->masterTimeout, 500ms);

    const sim::CommandLine full = sim::ParseCommandLine(
        {"--chaos-timeout-ms", "450", "--chaos", "9:0.5", "--chaos-delay-ms", "900"});
    ASSERT_EQ(full.error, "");
    EXPECT_EQ(full.options.chaos,
              (sim::ChaosOptions{.seed = 9, .rate = 0.5, .delay = 900ms, .masterTimeout = 450ms}));

    for (const char* bad : {"x", "7:", "7:1.5", ":0.2", "-1"}) {
        EXPECT_NE(sim::ParseCommandLine({"--chaos", bad}).error.find(bad), std::string::npos)
            << bad;
    }
    for (const char* alone : {"--chaos-delay-ms", "--chaos-timeout-ms"}) {
        EXPECT_EQ(sim::ParseCommandLine({alone, "100"}).error,
                  std::string(alone) + " goes with --chaos");
    }
    EXPECT_NE(sim::ParseCommandLine({"--chaos", "1", "--chaos-timeout-ms", "-5"}).error.find("-5"),
              std::string::npos);
    EXPECT_FALSE(sim::ParseCommandLine({}).options.chaos);
}

}  // namespace
}  // namespace simtest
