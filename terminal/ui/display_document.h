#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/rtf_writer.h"

namespace skelmar {

// The colours of the display; each piece of text carries one.
enum class DisplayColour : std::uint8_t {
    Black,           // the header of the RTF record
    Sent,            // sent data and the line break before a send
    SentEscape,      // sent data shown as an escape form
    Received,        // received data and the line break before it
    ReceivedEscape,  // received data shown as an escape form
    Note,            // the response interval and the port-not-open note
};

RgbColour ColourOf(DisplayColour colour);

// A position in the text: a line and a byte offset into it (always at a character start).
struct DisplayPos {
    std::size_t line = 0;
    std::size_t offset = 0;
    friend auto operator<=>(const DisplayPos&, const DisplayPos&) = default;
};

// The text of the display: lines of UTF-8 with colour runs, wrapped at a fixed number of
// character cells (the display font has a fixed pitch; CJK characters take two cells), only
// between tokens.
//
// Received data can come at hundreds of kilobytes a second and often never contains a line
// break, so a line may grow to many megabytes. Appending therefore costs time in proportion to
// what is appended, never to what is there: rows are found arithmetically for ASCII text and
// the row index of each line is extended, not rebuilt.
class DisplayDocument {
  public:
    // Where a colour begins, in four bytes: received data in ASC display changes colour every
    // byte or two, so runs cost about as much memory as the text itself.
    class Run {
      public:
        Run(std::size_t start, DisplayColour colour)
            : packed_(static_cast<std::uint32_t>(start << kColourBits) |
                      static_cast<std::uint32_t>(colour)) {}
        std::size_t start() const { return packed_ >> kColourBits; }  // byte offset in the line
        DisplayColour colour() const {
            return static_cast<DisplayColour>(packed_ & ((1u << kColourBits) - 1));
        }

      private:
        static constexpr unsigned kColourBits = 3;
        std::uint32_t packed_;
    };
    // Longest line the runs can address; the display limit keeps lines far shorter.
    static constexpr std::size_t kMaxLineBytes = std::size_t{1} << 29;

    // What trimming to the limit took away, so that positions and the view can follow.
    struct Trimmed {
        std::size_t lines = 0;     // whole lines dropped from the top
        std::size_t firstCut = 0;  // bytes cut from the front of the (new) first line
        std::int64_t rows = 0;     // visual rows dropped
    };
    struct Line {
        std::string text;
        std::vector<Run> runs;
        std::vector<std::uint32_t> rowStarts{0};  // byte offset where each visual row begins
        int lastRowCells = 0;                     // cells used in the last row
        bool ascii = true;                        // every character one byte and one cell
    };
    struct Row {
        std::size_t line;
        std::size_t begin;  // byte range of the row within its line
        std::size_t end;
    };

    DisplayDocument();

    // Called with every piece of appended text (the log to a file listens here).
    std::function<void(std::string_view)> onAppend;

    // Appends text in one colour; "\r\n", "\n" and a lone "\r" each start a new line.
    void Append(std::string_view utf8, DisplayColour colour);
    void Clear();

    // Keeps at most about `bytes` of text (0: no limit). Trim drops the oldest lines, or the
    // oldest rows of a long line, once the text has grown an eighth past the limit, so that the
    // cost of dropping is spread over the appending.
    void SetLimit(std::size_t bytes) { limit_ = std::min(bytes, kMaxLineBytes / 2); }
    std::size_t Limit() const { return limit_; }
    Trimmed Trim();
    // A position after a trim: in dropped text it becomes the start.
    static DisplayPos Moved(DisplayPos pos, const Trimmed& trimmed);

    // Re-wraps everything for a new width in cells (at least 1).
    void SetColumns(int columns);
    int Columns() const { return columns_; }

    std::size_t LineCount() const { return lines_.size(); }
    const Line& LineAt(std::size_t index) const { return lines_[index]; }
    std::int64_t RowCount() const;
    Row RowAt(std::int64_t row) const;
    // The first visual row of a position's line that holds the position.
    std::int64_t RowOf(const DisplayPos& pos) const;
    // The position under a cell of a row; past the last character gives the row's end.
    DisplayPos PosAt(std::int64_t row, int cell) const;
    DisplayPos End() const;
    // True when the last line holds nothing yet.
    bool AtLineStart() const { return lines_.back().text.empty(); }

    // Text between two positions, lines joined by "\n".
    std::string Text(DisplayPos from, DisplayPos to) const;
    // The whole display as coloured runs, lines joined by "\r\n", for the RTF record.
    std::vector<RtfRun> Runs() const;
    // Bytes of text held, for the throughput figures.
    std::size_t TextBytes() const { return textBytes_; }
    // Bytes of text ever appended, trimmed or not (Clear starts again from 0).
    std::size_t AppendedBytes() const { return appendedBytes_; }

    // Cell width of a character: 2 for East Asian wide characters, else 1.
    static int CellWidth(char32_t codePoint);
    // Decodes the UTF-8 character at pos and moves pos past it.
    static char32_t Decode(std::string_view text, std::size_t& pos);

  private:
    void AppendToLastLine(std::string_view utf8, DisplayColour colour);
    void Wrap(Line& line, std::size_t from) const;
    // Where a row that begins at rowStart ends when p is the first byte that does not fit:
    // p itself, or the start of the token (escape form, hexadecimal pair, short word) that p
    // is in, so that wrapping never cuts a token in two.
    static std::size_t BreakBefore(const Line& line, std::size_t rowStart, std::size_t p);
    void NewLine();
    void CutFrontRows(std::size_t rows, std::size_t cut);

    std::vector<Line> lines_;
    std::vector<std::int64_t> firstRow_;  // first visual row of each line
    int columns_ = 80;
    std::size_t textBytes_ = 0;
    std::size_t limit_ = 0;
    std::size_t appendedBytes_ = 0;
};

}  // namespace skelmar
