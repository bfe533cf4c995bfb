// WriteWholeFrame against a driver played by the test: what it is handed, call by call, and
// what the count says when the driver takes only part of a frame.

#include "port/frame_write.h"

#include <gtest/gtest.h>

#include <vector>

namespace skelmar {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// A driver that records each call and answers from a script: how many bytes it takes and
// whether the call fails. Past the script it takes everything.
struct ScriptedDriver {
    struct Answer {
        std::size_t takes;
        const char* failure;  // nullptr: the call succeeds
    };
    std::vector<Answer> script;
    std::vector<Bytes> calls;
    std::atomic<bool>* cancelDuring = nullptr;  // set while the first call is in the driver

    serial::WriteResult operator()(const std::uint8_t* data, std::size_t count,
                                   std::chrono::milliseconds) {
        calls.emplace_back(data, data + count);
        if (cancelDuring)
            *cancelDuring = true;
        if (calls.size() > script.size())
            return count;
        const Answer& a = script[calls.size() - 1];
        if (a.failure)
            return {serial::Status::Fail(a.failure), a.takes};
        return a.takes;
    }
};

const Bytes kFrame = {0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A};

Bytes Slice(std::size_t from, std::size_t to) {
    return Bytes(kFrame.begin() + static_cast<std::ptrdiff_t>(from),
                 kFrame.begin() + static_cast<std::ptrdiff_t>(to));
}

TEST(WriteWholeFrame, HandsTheFrameOverWholeAndCountsWhatTheDriverTook) {
    struct Case {
        const char* what;
        std::vector<ScriptedDriver::Answer> script;
        std::vector<Bytes> calls;
        std::size_t written;
        std::string reason;
    };
    const Case cases[] = {
        {"one call for the whole frame", {}, {kFrame}, 8, ""},
        {"a driver that takes part goes on with the rest",
         {{3, nullptr}},
         {kFrame, Slice(3, 8)},
         8,
         ""},
        {"a time-out part-way counts the bytes taken",
         {{5, "write timed out"}},
         {kFrame},
         5,
         "write timed out"},
        {"an error after some bytes counts them",
         {{3, nullptr}, {2, "write failed: Input/output error"}},
         {kFrame, Slice(3, 8)},
         5,
         "write failed: Input/output error"},
        {"an error before any byte",
         {{0, "write failed: gone"}},
         {kFrame},
         0,
         "write failed: gone"},
        {"a driver that claims more than it was given is held to the frame",
         {{99, nullptr}},
         {kFrame},
         8,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDriver driver{c.script, {}};
        const std::atomic<bool> cancel{false};
        const FrameWriteOutcome outcome = WriteWholeFrame(kFrame, 1000ms, cancel, std::ref(driver));
        EXPECT_EQ(driver.calls, c.calls);
        EXPECT_EQ(outcome.written, c.written);
        EXPECT_EQ(outcome.reason, c.reason);
        EXPECT_EQ(outcome.ok(), c.reason.empty());
    }
}

TEST(WriteWholeFrame, AStopIsToldAsSuchWithTheBytesThatWentOut) {
    // Stopped while the driver held the frame: the discard ended the call part-way.
    ScriptedDriver driver{{{4, "the output was discarded"}}, {}};
    std::atomic<bool> cancel{false};
    driver.cancelDuring = &cancel;
    FrameWriteOutcome outcome = WriteWholeFrame(kFrame, 1000ms, cancel, std::ref(driver));
    EXPECT_EQ(outcome.written, 4u);
    EXPECT_EQ(outcome.reason, "the send was abandoned");

    // Stopped before it began, or out of time: the driver is not called.
    ScriptedDriver untouched;
    const std::atomic<bool> stopped{true};
    outcome = WriteWholeFrame(kFrame, 1000ms, stopped, std::ref(untouched));
    EXPECT_EQ(outcome.written, 0u);
    EXPECT_EQ(outcome.reason, "the send was abandoned");
    const std::atomic<bool> running{false};
    outcome = WriteWholeFrame(kFrame, 0ms, running, std::ref(untouched));
    EXPECT_EQ(outcome.reason, "write timed out");
    EXPECT_TRUE(untouched.calls.empty());
}

}  // namespace
}  // namespace skelmar
