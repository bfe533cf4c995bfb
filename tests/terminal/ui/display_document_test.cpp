/*
 * Checks how appended coloured text becomes lines, wrapped rows and runs, and how bytes become
 * that text. Most tests set a column count, append pieces and compare the rows, positions or
 * pieces with a table. Wrapping happens both while text is appended and when the column count
 * changes, and the two must agree, so several tests change the width and return to the first one.
 * Trimming has to keep rows, colours and positions consistent as well. The ShowData tests feed raw
 * bytes in and read the document back through DisplayPieces().
 */
#include "ui/display_document.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "display_pieces.h"
#include "ui/show_data.h"

namespace skelmar {
namespace {

// A row holds no text of its own: begin and end are byte offsets into the UTF-8 text of its line,
// so the rows of one line are slices of the same string.
std::vector<std::string> Rows(const DisplayDocument& d) {
    std::vector<std::string> rows;
    for (std::int64_t r = 0; r < d.RowCount(); ++r) {
        const DisplayDocument::Row row = d.RowAt(r);
        rows.push_back(d.LineAt(row.line).text.substr(row.begin, row.end - row.begin));
    }
    return rows;
}

TEST(DisplayDocument, WrapsAtTheColumnCountWideCharactersTakingTwoCells) {
    struct Case {
        const char* what;
        std::vector<std::string> pieces;
        int columns;
        std::vector<std::string> rows;
    };
    // Width is counted in cells, not bytes. With 3 columns, "ab" fills two cells and 串 would need
    // cells 3 and 4, so it starts a new row; 口 then moves down too, and "口c" fills its row
    // exactly.
    const Case cases[] = {
        {"exactly full rows", {"abcdefgh"}, 4, {"abcd", "efgh"}},
        {"pieces continue the last row", {"ab", "cde", "fghij"}, 4, {"abcd", "efgh", "ij"}},
        {"line breaks of every kind", {"ab\r\ncd\nef\rg"}, 4, {"ab", "cd", "ef", "g"}},
        {"an empty line is one row", {"a\r\n\r\nb"}, 4, {"a", "", "b"}},
        {"a wide character never straddles", {"ab串口c"}, 3, {"ab", "串", "口c"}},
        {"one column", {"abc"}, 1, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DisplayDocument d;
        d.SetColumns(c.columns);
        for (const std::string& p : c.pieces)
            d.Append(p, DisplayColour::Received);
        EXPECT_EQ(Rows(d), c.rows);
        // Re-wrapping from scratch gives the rows that appending gave.
        d.SetColumns(c.columns + 1);
        // The detour over another width makes this a real change of columns, so the rows compared
        // next come from a new wrap and not from the appends.
        d.SetColumns(c.columns);
        EXPECT_EQ(Rows(d), c.rows);
    }
}

TEST(DisplayDocument, WrapsOnlyBetweenTokens) {
    using C = DisplayColour;
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, DisplayColour>> pieces;
        int columns;
        std::vector<std::string> rows;
    };
    // A token moves down whole if it fits a row of its own, and a space stays with the token
    // before it. At 16 columns "ok " takes 3 cells and the timestamp with its space 15, together
    // 18, so the timestamp gets its own row. In the last case "abc温" needs 5 cells and no row of 4
    // can hold it, so it is cut where the row is full.
    const Case cases[] = {
        {"hexadecimal pairs stay whole", {{"01 0A 11 ", C::Received}}, 4, {"01 ", "0A ", "11 "}},
        {"hexadecimal pairs across pieces",
         {{"01 0A ", C::Received}, {"11 22 ", C::Received}},
         7,
         {"01 0A ", "11 22 "}},
        {"escape forms stay whole",
         {{"A", C::Received}, {"\\xE6\\CR\\\\\\LF", C::ReceivedEscape}},
         7,
         {"A\\xE6", "\\CR\\\\", "\\LF"}},
        {"a timestamp moves down whole",
         {{"ok ", C::Received}, {"[11:50:37.647] ", C::Note}, {"P=1", C::Received}},
         16,
         {"ok ", "[11:50:37.647] ", "P=1"}},
        {"a word longer than a token is cut",
         {{"$GPGGA,115037.00,3955", C::Received}},
         8,
         {"$GPGGA,1", "15037.00", ",3955"}},
        {"wide text after a space", {{"温度 湿度", C::Received}}, 6, {"温度 ", "湿度"}},
        {"a token with a wide character that would not fit is cut",
         {{" abc", C::Received}, {"温", C::Received}},
         4,
         {" abc", "温"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DisplayDocument d;
        d.SetColumns(c.columns);
        // Pieces can end in the middle of a token, as " abc" and "温" do, so the wrap has to look
        // across the border between two appends and two colours.
        for (const auto& [text, colour] : c.pieces)
            d.Append(text, colour);
        EXPECT_EQ(Rows(d), c.rows);
        d.SetColumns(c.columns + 3);
        d.SetColumns(c.columns);
        EXPECT_EQ(Rows(d), c.rows);
    }
}

TEST(DisplayDocument, PositionsRowsAndTextAgree) {
    DisplayDocument d;
    d.SetColumns(4);
    d.Append("abcdefghij", DisplayColour::Sent);
    d.Append("\r\n(3 ms)", DisplayColour::Note);
    EXPECT_EQ(d.RowCount(), 5);
    EXPECT_EQ(d.PosAt(1, 2), (DisplayPos{0, 6}));
    EXPECT_EQ(d.PosAt(2, 9), (DisplayPos{0, 10}));  // past the end of the row
    EXPECT_EQ(d.RowOf({0, 6}), 1);
    EXPECT_EQ(d.RowOf({1, 5}), 4);
    EXPECT_EQ(d.Text({0, 8}, {1, 3}), "ij\n(3 ");
    // The two ends may come in either order, as when a selection is dragged backwards.
    EXPECT_EQ(d.Text({1, 3}, {0, 8}), "ij\n(3 ");
    EXPECT_EQ(d.End(), (DisplayPos{1, 6}));
    d.Clear();
    EXPECT_EQ(d.RowCount(), 1);
    EXPECT_EQ(d.TextBytes(), 0u);
}

TEST(DisplayDocument, RunsKeepTheColoursAndJoinLinesWithCrLf) {
    DisplayDocument d;
    d.Append("\r\n", DisplayColour::Sent);
    d.Append("A", DisplayColour::Sent);
    d.Append("\\CR", DisplayColour::SentEscape);
    d.Append("B", DisplayColour::Sent);
    d.Append("C", DisplayColour::Sent);  // same colour: one run
    d.Append("\r\n(5 ms)", DisplayColour::Note);
    const std::vector<RtfRun> runs = d.Runs();
    // Six appends give five runs because "B" and "C" share a colour. A line break joins the run
    // before it, as in "BC\r\n"; the first break has no such run and stands alone.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "\r\n");
    EXPECT_EQ(runs[1].text, "A");
    EXPECT_EQ(runs[1].colour, (RgbColour{0, 128, 0}));
    EXPECT_EQ(runs[2].text, "\\CR");
    EXPECT_EQ(runs[2].colour, (RgbColour{166, 202, 240}));
    EXPECT_EQ(runs[3].text, "BC\r\n");
    EXPECT_EQ(runs[4].text, "(5 ms)");
    EXPECT_EQ(runs[4].colour, (RgbColour{128, 128, 128}));
}

TEST(DisplayDocument, TrimKeepsTheNewestTextWithinTheLimit) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;  // appended with a line break between them
        std::string kept;                // the text left, lines joined by "\n"
        std::int64_t rowsDropped;
    };
    // The limit is 24 bytes and whole rows go. The first case holds 30: dropping "aaaa" leaves 26,
    // still too many, and one row of four b leaves 22. The second holds 44, and five rows of four
    // leave exactly 24.
    const Case cases[] = {
        {"a whole line, then rows of the next",
         {"aaaa", "bbbbbbbbbbbb", "cccccccccccc", "dd"},
         "bbbbbbbb\ncccccccccccc\ndd",
         2},
        {"a long line loses whole rows from its front",
         {std::string(40, 'x') + "0123"},
         std::string(20, 'x') + "0123",
         5},
        {"under the limit and its slack nothing goes", {"aaaa", "bbbb"}, "aaaa\nbbbb", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DisplayDocument d;
        d.SetColumns(4);
        d.SetLimit(24);
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            if (i > 0)
                d.Append("\r\n", DisplayColour::Sent);
            // Each line is sent text up to byte 3 and received text after it, so a dropped row of
            // 4 bytes ends inside the second run. The size minus one keeps that second piece from
            // being empty, even for "dd".
            const std::size_t split = std::min<std::size_t>(3, c.lines[i].size() - 1);
            d.Append(c.lines[i].substr(0, split), DisplayColour::Sent);
            d.Append(c.lines[i].substr(split), DisplayColour::Received);
        }
        const DisplayPos end = d.End();
        const DisplayDocument::Trimmed t = d.Trim();
        EXPECT_EQ(t.rows, c.rowsDropped);
        EXPECT_EQ(d.Text({}, d.End()), c.kept);
        // TextBytes() leaves line breaks out, while Text() puts "\n" between lines, so those are
        // subtracted.
        EXPECT_EQ(d.TextBytes(), c.kept.size() - static_cast<std::size_t>(std::count(
                                                     c.kept.begin(), c.kept.end(), '\n')));
        EXPECT_EQ(DisplayDocument::Moved(end, t), d.End()) << "positions follow the text";
        // The rows and colours left are those a fresh wrap of the same text gives.
        const std::int64_t rows = d.RowCount();
        const auto pieces = DisplayPieces(d);
        d.SetColumns(5);
        d.SetColumns(4);
        EXPECT_EQ(d.RowCount(), rows);
        ASSERT_FALSE(pieces.empty());
        EXPECT_EQ(pieces.back().second, DisplayColour::Received);
    }
}

TEST(ShowData, FormsAndColoursOfBothDirections) {
    using C = DisplayColour;
    // One byte for each form: a plain letter, a named control code, the backslash that must be
    // doubled, another control code, a byte above ASCII and a space, which stays plain.
    const std::vector<std::uint8_t> bytes = {0x41, 0x0D, 0x5C, 0x01, 0xB0, 0x20};
    struct Case {
        const char* what;
        bool hex, send, lineBreak;
        std::vector<std::pair<std::string, DisplayColour>> shown;
    };
    const Case cases[] = {
        {"hex send, trailing space after the last pair",
         true,
         true,
         true,
         {{"|", C::Black}, {"41 0D 5C 01 B0 20 ", C::Sent}}},
        {"hex received continues the line",
         true,
         false,
         false,
         {{"41 0D 5C 01 B0 20 ", C::Received}}},
        {"asc send: escapes in sky blue",
         false,
         true,
         true,
         {{"|", C::Black}, {"A", C::Sent}, {"\\CR\\\\\\SOH\\xB0", C::SentEscape}, {" ", C::Sent}}},
        {"asc received: escapes in fuchsia",
         false,
         false,
         false,
         {{"A", C::Received}, {"\\CR\\\\\\SOH\\xB0", C::ReceivedEscape}, {" ", C::Received}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DisplayDocument d;
        ShowData(d, bytes, c.hex, c.send, c.lineBreak);
        EXPECT_EQ(DisplayPieces(d), c.shown);
    }
}

TEST(ShowData, IntervalText) {
    EXPECT_EQ(IntervalText(15, true), "\r\n(15 ms)");
    EXPECT_EQ(IntervalText(0, false), "(0 ms)");
}

}  // namespace
}  // namespace skelmar
