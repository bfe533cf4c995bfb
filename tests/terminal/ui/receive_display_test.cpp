// Where sent and received data go in the display: the classic line rules, lines and frames of
// the received data, timestamps at line starts, and received text decoded.

#include "ui/receive_display.h"

#include <gtest/gtest.h>

#include <string>

#include "display_pieces.h"

namespace skelmar {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using C = DisplayColour;
using Pieces = std::vector<std::pair<std::string, DisplayColour>>;

// Feeds strings to one view over one document. Arrival times are invented milliseconds from the
// clock's zero, so a test sets the gap between reads exactly and nothing sleeps.
class ReceiveDisplayTest : public ::testing::Test {
  protected:
    void Receive(const std::string& bytes, int atMs, bool replyStart = false,
                 std::string_view stamp = {}, bool hex = false) {
        ReceiveDisplay::Received r;
        r.bytes = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        r.arrival = ReceiveDisplay::Clock::time_point{} + std::chrono::milliseconds(atMs);
        r.hex = hex;
        r.replyStart = replyStart;
        // Only a reply start carries an interval; the tests expect this fixed 15 back as "(15
        // ms)", whatever atMs says.
        if (replyStart)
            r.intervalMs = 15;
        r.stamp = stamp;
        view.ShowReceived(r);
    }
    void Send(const std::string& bytes, std::string_view stamp = {}) {
        view.ShowSent(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                      false, true, stamp);
    }
    std::string Text() const { return document.Text({}, document.End()); }

    // Must stay declared before the view, which is built from it: members are constructed in this
    // order.
    DisplayDocument document;
    ReceiveDisplay view{document};
};

TEST_F(ReceiveDisplayTest, ClassicDisplayKeepsItsBreaksAndStampsOnlyReplyStarts) {
    Send("AT\r", "[10:00:00.000] ");
    Receive("P=1013.2hPa s", 20, true, "[10:00:00.020] ");
    // Continues the reply in mid-word and is no reply start, so it joins "P=1013.2hPa s" on the
    // same line and its stamp .030 appears nowhere below.
    Receive("tatus=OK\r\n", 30, false, "[10:00:00.030] ");
    const Pieces expected = {{"|", C::Black},
                             {"[10:00:00.000] ", C::Note},
                             {"AT", C::Sent},
                             {"\\CR", C::SentEscape},
                             {"|", C::Black},
                             {"(15 ms)", C::Note},
                             {"|", C::Black},
                             {"[10:00:00.020] ", C::Note},
                             {"P=1013.2hPa status=OK", C::Received},
                             {"\\CR\\LF", C::ReceivedEscape}};
    EXPECT_EQ(DisplayPieces(document), expected);
}

TEST_F(ReceiveDisplayTest, LinesBreakAfterLfAndEachLineStartsWithItsStamp) {
    view.SetFraming(ReceiveFraming::Lines, 20ms);
    Receive("$GPGGA,1*47\r\n$GPRMC,2*", 0, false, "[11:50:37.647] ");
    // The second line keeps .647, the stamp of the read that brought its first byte. A CR alone
    // does not end it; the LF at .656 does, and "$GPG" then opens a line with that stamp.
    Receive("4B\r", 5, false, "[11:50:37.652] ");
    Receive("\n$GPG", 9, false, "[11:50:37.656] ");
    EXPECT_EQ(Text(),
              "[11:50:37.647] $GPGGA,1*47\\CR\\LF\n"
              "[11:50:37.647] $GPRMC,2*4B\\CR\\LF\n"
              "[11:50:37.656] $GPG");
}

TEST_F(ReceiveDisplayTest, LinesAroundASendAndTheInterval) {
    view.SetFraming(ReceiveFraming::Lines, 20ms);
    // No LF ends this text, yet the send gets a line of its own, as do the interval and the reply.
    Receive("partial", 0);
    Send("AT\r");
    Receive("OK\r\n", 30, true);
    Receive("RING", 40);
    EXPECT_EQ(Text(), "partial\nAT\\CR\n(15 ms)\nOK\\CR\\LF\nRING");
}

TEST_F(ReceiveDisplayTest, GapsMakeFramesOfBinaryReplies) {
    view.SetFraming(ReceiveFraming::Gaps, 20ms);
    Receive("\x01\x03", 0, false, {}, true);
    // 5 ms after the last read is within the 20 ms gap, so this joins the frame; the next read
    // comes 45 ms later and opens another. The s suffix keeps the zero byte, where a plain literal
    // would be cut off.
    Receive("\x02\x00\x0A"s, 5, false, {}, true);
    Receive("\x01\x03\x02\x00\x0B"s, 50, false, {}, true);
    EXPECT_EQ(Text(), "01 03 02 00 0A \n01 03 02 00 0B ");
}

TEST_F(ReceiveDisplayTest, HexViewShowsRowsOfSixteenWithOffsetsPerFrame) {
    view.SetFraming(ReceiveFraming::Gaps, 20ms);
    view.SetHexRows(true);
    std::string frame;
    for (char b = 0; b < 20; ++b)
        frame += b;
    Receive(frame.substr(0, 10), 0, false, "[10:00:00.000] ", true);
    // Completes the first row, 10 + 6 bytes, and leaves 4 for the row at 0010. That row starts
    // with 15 blanks, the width of the stamp; the next frame counts from 0000 again.
    Receive(frame.substr(10), 5, false, "[10:00:00.005] ", true);
    Receive("\xAB"s, 50, false, "[10:00:00.050] ", true);
    EXPECT_EQ(Text(),
              "[10:00:00.000] 0000: 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F \n"
              "               0010: 10 11 12 13 \n"
              "[10:00:00.050] 0000: AB ");
    EXPECT_EQ(HexOffsetText(0x12345), "12345: ");
}

TEST_F(ReceiveDisplayTest, DecodedTextJoinsAcrossReadsAndAnUnfinishedCharacterIsFlushed) {
    view.SetEncoding(ReceiveEncoding::Gbk);
    Receive("\xCE\xC2\xB6", 0);  // 温 and the first byte of 度
    EXPECT_TRUE(view.Holding());
    // C8 completes the held B6 to 度. The last byte, CE, is again half a character and stays out of
    // the text until the flush shows it as an escape.
    Receive("\xC8\r\n\xCE", 1);
    EXPECT_EQ(Text(), "温度\\CR\\LF");
    view.Flush();  // nothing more came
    const Pieces expected = {{"温度", C::Received}, {"\\CR\\LF\\xCE", C::ReceivedEscape}};
    EXPECT_EQ(DisplayPieces(document), expected);
}

}  // namespace
}  // namespace skelmar
