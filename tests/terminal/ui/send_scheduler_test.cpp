// The send scheduler on a clock and a line of the test's own: each write takes the line time
// the test sets, and the clock moves only when the test lets it.

#include "ui/send_scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skelmar {
namespace {

using namespace std::chrono_literals;
using Clock = SendScheduler::Clock;
using Bytes = SendScheduler::Bytes;

std::string Text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TypedFrame Typed(const char* text) {
    TypedFrame frame;
    frame.text = text;
    return frame;
}

// A line that takes lineTime for every write, unless the test ends it otherwise.
struct FakeLine : SendScheduler::Line {
    bool IsOpen() const override { return open; }
    void Write(Bytes bytes) override { inFlight = std::move(bytes); }
    std::optional<FrameOutcome> Abort() override {
        if (!inFlight)
            return std::nullopt;
        FrameOutcome outcome{*inFlight, {abortedAfter, std::string(kSendAbandoned)}, {}, true};
        inFlight.reset();
        return outcome;
    }
    bool open = true;
    std::chrono::milliseconds lineTime = 10ms;
    std::optional<Bytes> inFlight;
    std::size_t abortedAfter = 0;  // bytes that went before an Abort
};

// What the scheduler told, one line each.
struct Recorder : SendScheduler::Listener {
    void FrameSent(const FrameOutcome& o, bool) override {
        told.push_back("sent " + Text(o.frame).substr(0, o.write.written));
    }
    void FrameFailed(const FrameOutcome& o) override { told.push_back("failed " + Text(o.frame)); }
    void QueueDropped(std::size_t n) override { told.push_back("dropped " + std::to_string(n)); }
    void NotBuilt(const std::string& problem) override { told.push_back("not built " + problem); }
    void PeriodicStopped() override { told.push_back("periodic stopped"); }
    void SequenceRunning(bool running) override {
        told.push_back(running ? "sequence running" : "sequence stopped");
    }
    void FileStalled() override { told.push_back("file stalled"); }
    void FileFinished(std::size_t sent, std::size_t total, const FrameOutcome*) override {
        told.push_back("file " + std::to_string(sent) + "/" + std::to_string(total));
    }
    void WakeAt(std::optional<Clock::time_point> when) override { wake = when; }
    std::vector<std::string> told;
    std::optional<Clock::time_point> wake;
};

class SendSchedulerTest : public ::testing::Test {
  protected:
    // "bad" cannot be built; any other text goes out as its characters.
    static SendScheduler::Built Build(const TypedFrame& frame) {
        if (frame.text == "bad")
            return {{}, "HEX输入错误"};
        return {Bytes(frame.text.begin(), frame.text.end()), {}};
    }

    // Lets the clock run to `until`, ending writes when their line time is up and waking the
    // scheduler when it asked to be; every write's start is noted with its time.
    void RunUntil(std::chrono::milliseconds until) {
        const Clock::time_point end = start_ + until;
        for (;;) {
            if (line_.inFlight && !writeStart_) {
                writeStart_ = now_;
                writes_.push_back({Text(*line_.inFlight), Ms(now_)});
            }
            std::optional<Clock::time_point> next = recorder_.wake;
            if (line_.inFlight) {
                const Clock::time_point done = *writeStart_ + line_.lineTime;
                next = next ? std::min(*next, done) : done;
            }
            if (!next || *next > end)
                break;
            now_ = std::max(now_, *next);
            if (line_.inFlight && *writeStart_ + line_.lineTime <= now_) {
                Bytes frame = std::move(*line_.inFlight);
                line_.inFlight.reset();
                writeStart_.reset();
                const std::size_t size = frame.size();
                scheduler_.Written({std::move(frame), {size, {}}, now_, false});
            } else {
                scheduler_.Tick();
            }
        }
        now_ = end;
    }
    long Ms(Clock::time_point t) const {
        return static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(t - start_).count());
    }
    // The write going out ends now with only `written` bytes gone, for the reason given.
    void EndWrite(std::size_t written, std::string_view reason) {
        Bytes frame = std::move(*line_.inFlight);
        line_.inFlight.reset();
        writeStart_.reset();
        scheduler_.Written({std::move(frame), {written, std::string(reason)}, now_, false});
    }
    std::vector<std::string> WrittenTexts() const {
        std::vector<std::string> texts;
        for (const auto& [text, at] : writes_)
            texts.push_back(text);
        return texts;
    }

    const Clock::time_point start_ = Clock::time_point(1h);
    Clock::time_point now_ = start_;
    FakeLine line_;
    Recorder recorder_;
    TrafficCounters counters_;
    SendScheduler scheduler_{line_, recorder_, Build, counters_, [this] { return now_; }};
    std::optional<Clock::time_point> writeStart_;
    std::vector<std::pair<std::string, long>> writes_;  // each write and when it started (ms)
};

TEST_F(SendSchedulerTest, PeriodicSendsKeepTheirPeriodSkipATurnOnABusyLineAndStop) {
    const auto reply = scheduler_.StartPeriodic(100ms, [] { return Typed("P"); });
    EXPECT_EQ(reply.answer, SendScheduler::SendAnswer::Started);
    RunUntil(350ms);
    const std::vector<std::pair<std::string, long>> regular = {
        {"P", 0}, {"P", 100}, {"P", 200}, {"P", 300}};
    EXPECT_EQ(writes_, regular);

    // A write that takes 150 ms: the turn that finds it going out is skipped, not made up.
    line_.lineTime = 150ms;
    RunUntil(650ms);
    EXPECT_EQ(writes_.back(), (std::pair<std::string, long>{"P", 600}));
    EXPECT_EQ(writes_[writes_.size() - 2], (std::pair<std::string, long>{"P", 400}));

    scheduler_.StopPeriodic();
    RunUntil(2000ms);
    EXPECT_EQ(writes_.size(), 6u) << "nothing after the stop";
    EXPECT_FALSE(recorder_.wake);
    EXPECT_EQ(counters_.sentFrames, 6u);

    // A closed port, or a frame that cannot be built, stops it and says so.
    recorder_.told.clear();
    EXPECT_EQ(scheduler_.StartPeriodic(100ms, [] { return Typed("bad"); }).problem, "HEX输入错误");
    EXPECT_FALSE(scheduler_.PeriodicRunning());
    line_.open = false;
    scheduler_.StartPeriodic(100ms, [] { return Typed("P"); });
    EXPECT_FALSE(scheduler_.PeriodicRunning());
    const std::vector<std::string> told = {"periodic stopped", "periodic stopped"};
    EXPECT_EQ(recorder_.told, told);
}

TEST_F(SendSchedulerTest, ASequenceWaitsFromTheEndOfEachFrameAlsoAcrossItsWrapAround) {
    const std::vector<QuickSend> sends = {{"", Typed("A")}, {"", Typed("B")}, {"", Typed("C")}};
    const struct {
        const char* steps;
        bool repeat;
        std::vector<std::pair<std::string, long>> writes;  // within the first 700 ms
        bool runningThen;
    } cases[] = {
        // Each wait starts when the 10 ms frame before it has gone out.
        {"1 200ms 2 100ms 3", false, {{"A", 0}, {"B", 210}, {"C", 320}}, false},
        // Looped, the last frame waits for the first the wait that came before it.
        {"1 200ms 2", true, {{"A", 0}, {"B", 210}, {"A", 420}, {"B", 630}}, true},
        // Frames without a wait go back to back; two waits add up.
        {"1 2 50ms 50ms 3", false, {{"A", 0}, {"B", 10}, {"C", 120}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        writes_.clear();
        const SequenceParse parsed = ParseSequence(c.steps);
        ASSERT_TRUE(parsed.error.empty());
        const long begun = Ms(now_);
        const auto reply = scheduler_.StartSequence(parsed.steps, sends, c.repeat);
        EXPECT_EQ(reply.answer, SendScheduler::SequenceAnswer::Started);
        RunUntil(begun * 1ms + 700ms);
        for (auto& [text, at] : writes_)
            at -= begun;
        EXPECT_EQ(writes_, c.writes);
        EXPECT_EQ(scheduler_.SequenceRunning(), c.runningThen);
        scheduler_.StopSequence();
        RunUntil(Ms(now_) * 1ms + 1000ms);
    }
}

TEST_F(SendSchedulerTest, ASequenceSendsNothingUnlessEverySlotItNamesCanGo) {
    const std::vector<QuickSend> sends = {{"", Typed("A")}, {"", Typed("bad")}, {"", {}}};
    using A = SendScheduler::SequenceAnswer;
    const struct {
        const char* steps;
        A answer;
        int slot;
        std::string problem;
    } cases[] = {
        {"1 10ms 3", A::EmptySlot, 3, ""},
        {"1 10ms 2", A::NotBuilt, 2, "HEX输入错误"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        const auto reply = scheduler_.StartSequence(ParseSequence(c.steps).steps, sends, false);
        EXPECT_EQ(reply.answer, c.answer);
        EXPECT_EQ(reply.slot, c.slot);
        EXPECT_EQ(reply.problem, c.problem);
    }
    line_.open = false;
    EXPECT_EQ(scheduler_.StartSequence(ParseSequence("1").steps, sends, false).answer,
              A::PortClosed);
    RunUntil(100ms);
    EXPECT_TRUE(writes_.empty());
    EXPECT_TRUE(recorder_.told.empty());
}

TEST_F(SendSchedulerTest, FramesPressedDuringASendAreQueuedInOrderUpToTheQueuesLength) {
    using A = SendScheduler::SendAnswer;
    EXPECT_EQ(scheduler_.Send(Typed("first")).answer, A::Started);
    EXPECT_EQ(scheduler_.Send(Typed("second")).answer, A::Queued);
    for (std::size_t i = 1; i < kSendQueueLength; ++i)
        EXPECT_EQ(scheduler_.Send(Typed("q")).answer, A::Queued);
    EXPECT_EQ(scheduler_.Send(Typed("one too many")).answer, A::QueueFull);
    RunUntil(1000ms);
    ASSERT_EQ(writes_.size(), 1 + kSendQueueLength);
    EXPECT_EQ(writes_[1], (std::pair<std::string, long>{"second", 10}));
    EXPECT_EQ(writes_.back(), (std::pair<std::string, long>{"q", 160}));
    EXPECT_EQ(counters_.sentFrames, 1 + kSendQueueLength);

    // A frame that does not go out whole takes those behind it with it, and says so.
    scheduler_.Send(Typed("cut"));
    scheduler_.Send(Typed("after"));
    scheduler_.Send(Typed("after"));
    recorder_.told.clear();
    EndWrite(2, kWriteTimedOut);
    const std::vector<std::string> told = {"sent cu", "dropped 2", "failed cut"};
    EXPECT_EQ(recorder_.told, told);
    EXPECT_EQ(counters_.errors, 1u);
    EXPECT_FALSE(scheduler_.Sending());

    // While the port is closed a frame is built, not sent; one that cannot be built says why.
    line_.open = false;
    const auto closed = scheduler_.Send(Typed("hi"));
    EXPECT_EQ(closed.answer, A::PortClosed);
    EXPECT_EQ(Text(closed.frame), "hi");
    EXPECT_EQ(scheduler_.Send(Typed("bad")).problem, "HEX输入错误");
    EXPECT_FALSE(line_.inFlight);
}

TEST_F(SendSchedulerTest, AFileGoesInPiecesWaitsForAPeerThatHoldsBackAndStopsWithoutAnError) {
    ASSERT_EQ(scheduler_.SendFile(Bytes(1000, 'f')), SendScheduler::FileAnswer::Started);
    RunUntil(5ms);
    EXPECT_EQ(writes_.back().first.size(), kFileChunk);
    // A frame pressed meanwhile would go out minutes later: refused.
    EXPECT_EQ(scheduler_.Send(Typed("AT")).answer, SendScheduler::SendAnswer::FileGoing);
    EXPECT_EQ(scheduler_.SendFile(Bytes(5, 'g')), SendScheduler::FileAnswer::Busy);
    RunUntil(15ms);  // the first piece has gone

    // The peer takes 100 bytes of the second piece and then holds the line: the file waits.
    EndWrite(100, kWriteTimedOut);
    EndWrite(0, kWriteTimedOut);
    RunUntil(20ms);
    EXPECT_EQ(writes_.back().first.size(), kFileChunk) << "the rest goes again, piece by piece";
    EXPECT_EQ(std::count(recorder_.told.begin(), recorder_.told.end(), "file stalled"), 1);

    line_.abortedAfter = 50;
    scheduler_.StopFile();
    EXPECT_FALSE(scheduler_.SendingFile());
    EXPECT_EQ(recorder_.told.back(), "file 406/1000");
    EXPECT_EQ(counters_.sentBytes, 406u);
    EXPECT_EQ(counters_.errors, 0u) << "a stop is no failure";
    RunUntil(1000ms);
    EXPECT_EQ(writes_.size(), 3u) << "nothing after the stop";

    // A file that fails otherwise ends, and that is an error.
    scheduler_.SendFile(Bytes(300, 'h'));
    EndWrite(10, "the device is gone");
    EXPECT_EQ(recorder_.told.back(), "file 10/300");
    EXPECT_EQ(counters_.errors, 1u);
}

TEST_F(SendSchedulerTest, ClosingTellsTheFrameItCutShortDropsTheRestAndStopsEverything) {
    const std::vector<QuickSend> sends = {{"", Typed("S")}};
    scheduler_.StartSequence(ParseSequence("1 100ms").steps, sends, true);
    scheduler_.StartPeriodic(1000ms, [] { return Typed("P"); });
    RunUntil(115ms);  // the sequence's second frame is going out
    ASSERT_EQ(Text(*line_.inFlight), "S");
    EXPECT_EQ(scheduler_.Send(Typed("waits")).answer, SendScheduler::SendAnswer::Queued);
    recorder_.told.clear();
    line_.abortedAfter = 0;
    const std::optional<FrameOutcome> cut = scheduler_.Closing();
    ASSERT_TRUE(cut);
    EXPECT_EQ(Text(cut->frame), "S");
    const std::vector<std::string> told = {"periodic stopped", "sequence stopped", "sent ",
                                           "dropped 1"};
    EXPECT_EQ(recorder_.told, told);
    EXPECT_FALSE(scheduler_.Sending());
    EXPECT_FALSE(recorder_.wake) << "nothing left to wake for";
}

}  // namespace
}  // namespace skelmar
