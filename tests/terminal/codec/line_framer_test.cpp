#include "codec/line_framer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skelmar {
namespace {

using namespace std::chrono_literals;
using Clock = LineFramer::Clock;

// The reads as the display would show them: "|" where a new line begins.
std::string Framed(LineFramer& framer, const std::vector<std::pair<std::string, int>>& reads) {
    std::string out;
    const Clock::time_point start{};
    for (const auto& [text, atMs] : reads) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
        const std::span<const std::uint8_t> bytes(data, text.size());
        for (const FramedPiece& piece :
             framer.Split(bytes, start + std::chrono::milliseconds(atMs))) {
            if (piece.newLine)
                out += '|';
            out.append(text, piece.begin, piece.end - piece.begin);
        }
    }
    return out;
}

TEST(LineFramer, LinesEndAtLfOrALoneCrWhereverTheReadsAreCut) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> reads;
        std::string shown;
    };
    const Case cases[] = {
        {"LF", {{"a\nb\n", 0}, {"c", 1}}, "|a\n|b\n|c"},
        {"CRLF in one read", {{"$GPGGA,1\r\n$GPRMC,2\r\n", 0}}, "|$GPGGA,1\r\n|$GPRMC,2\r\n"},
        {"CRLF split across reads", {{"OK\r", 0}, {"\nAT", 1}}, "|OK\r\n|AT"},
        {"lone CR at the end of a read", {{"P=1\r", 0}, {"P=2", 1}}, "|P=1\r|P=2"},
        {"lone CR inside a read", {{"a\rb", 0}}, "|a\r|b"},
        {"CR CR LF", {{"a\r\r\nb", 0}}, "|a\r|\r\n|b"},
        {"a line over three reads", {{"$GPG", 0}, {"GA,1", 1}, {"\r\n", 2}}, "|$GPGGA,1\r\n"},
        {"a break after the last byte waits for data", {{"x\n", 0}}, "|x\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineFramer framer;
        framer.SetMode(ReceiveFraming::Lines, 20ms);
        EXPECT_EQ(Framed(framer, c.reads), c.shown);
    }
}

TEST(LineFramer, GapsEndFramesOnSilenceOnly) {
    LineFramer framer;
    framer.SetMode(ReceiveFraming::Gaps, 20ms);
    // 10 ms apart is one frame; 25 ms of silence begins the next; an LF ends nothing.
    EXPECT_EQ(Framed(framer, {{"01 03", 0}, {"\n04", 10}, {"05", 35}, {"06", 55}}),
              "|01 03\n04|0506");
}

TEST(LineFramer, ClassicNeverBreaksAndASendBreaksTheLine) {
    LineFramer framer;
    EXPECT_EQ(Framed(framer, {{"a\nb", 0}, {"c", 100}}), "a\nbc");
    framer.SetMode(ReceiveFraming::Lines, 20ms);
    EXPECT_EQ(Framed(framer, {{"no end", 0}}), "|no end");
    framer.BreakLine();  // a frame was sent meanwhile
    EXPECT_EQ(Framed(framer, {{" yet\n", 1}}), "| yet\n");
    EXPECT_EQ(Framed(framer, {{"x\r", 2}}), "|x\r");
    framer.BreakLine();  // the CR waiting for an LF is forgotten with the line
    EXPECT_EQ(Framed(framer, {{"\ny", 3}}), "|\n|y");
}

}  // namespace
}  // namespace skelmar
