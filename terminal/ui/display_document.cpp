#include "display_document.h"

#include <algorithm>

#include "memory_policy.h"

namespace skelmar {
namespace {

// Grows a container by a quarter rather than the library's doubling: a line of received data
// can hold megabytes, and doubling would leave up to half of its memory unused.
template <typename Container>
void MakeRoom(Container& c, std::size_t extra) {
    if (c.size() + extra > c.capacity())
        c.reserve(c.size() + std::max(extra, c.size() / 4 + 64));
}

bool IsEscapeColour(DisplayColour colour) {
    return colour == DisplayColour::SentEscape || colour == DisplayColour::ReceivedEscape;
}

// A word this short is moved to the next row whole rather than cut: a hexadecimal pair, a
// timestamp, a number. A longer one is cut where the row ends.
constexpr std::size_t kLongestKeptWord = 16;

}  // namespace

std::size_t DisplayDocument::BreakBefore(const Line& line, std::size_t rowStart, std::size_t p) {
    // The run that holds the byte at p, and where it begins.
    const auto run =
        std::upper_bound(line.runs.begin(), line.runs.end(), p,
                         [](std::size_t pos, const Run& r) { return pos < r.start(); }) -
        1;
    const std::size_t runStart = run->start();
    if (runStart == p)
        return p;  // between two pieces of text
    const std::string& text = line.text;
    if (IsEscapeColour(run->colour())) {
        // Escape forms follow each other in the run, each beginning with a backslash ("\\"
        // is one form): the row ends before the form that p is in.
        std::size_t form = std::max(runStart, rowStart);
        std::size_t pos = form;
        while (pos < p) {
            form = pos;
            pos += text[pos] == '\\' && pos + 1 < text.size() && text[pos + 1] == '\\' ? 2 : 1;
            while (pos < text.size() && text[pos] != '\\')
                ++pos;
        }
        return pos == p || form <= rowStart ? p : form;
    }
    if (text[p] == ' ' || text[p - 1] == ' ')
        return p;
    // A space within reach ends the word that p is in.
    const std::size_t stop =
        std::max({rowStart + 1, runStart, p > kLongestKeptWord ? p - kLongestKeptWord : 0});
    for (std::size_t q = p - 1; q >= stop; --q) {
        if (text[q - 1] == ' ')
            return q;
    }
    return p;
}

RgbColour ColourOf(DisplayColour colour) {
    switch (colour) {
        case DisplayColour::Black:
            return {0, 0, 0};
        case DisplayColour::Sent:
            return {0, 128, 0};
        case DisplayColour::SentEscape:
            return {166, 202, 240};
        case DisplayColour::Received:
            return {0, 0, 255};
        case DisplayColour::ReceivedEscape:
            return {255, 0, 255};
        case DisplayColour::Note:
            return {128, 128, 128};
    }
    return {0, 0, 0};
}

DisplayDocument::DisplayDocument() {
    ReturnLargeBlocksWhenFreed();
    Clear();
}

void DisplayDocument::Clear() {
    lines_.assign(1, Line{});
    firstRow_.assign(1, 0);
    textBytes_ = 0;
    appendedBytes_ = 0;
}

int DisplayDocument::CellWidth(char32_t c) {
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
                      (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                      (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                      (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
    return wide ? 2 : 1;
}

char32_t DisplayDocument::Decode(std::string_view s, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    const std::size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    bool whole = lead >= 0xC0 && lead < 0xF8 && pos + extra < s.size();
    for (std::size_t i = 1; whole && i <= extra; ++i)
        whole = (byte(pos + i) & 0xC0) == 0x80;
    if (!whole) {
        // ASCII, or a broken sequence: one byte stands for one character.
        ++pos;
        return lead < 0x80 ? lead : 0xFFFD;
    }
    char32_t cp = lead & (0x3F >> extra);
    for (std::size_t i = 1; i <= extra; ++i)
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    pos += extra + 1;
    return cp;
}

void DisplayDocument::Append(std::string_view utf8, DisplayColour colour) {
    if (onAppend)
        onAppend(utf8);
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t brk = utf8.find_first_of("\r\n", pos);
        if (brk == std::string_view::npos) {
            AppendToLastLine(utf8.substr(pos), colour);
            return;
        }
        if (brk > pos)
            AppendToLastLine(utf8.substr(pos, brk - pos), colour);
        pos = brk + 1;
        if (utf8[brk] == '\r' && pos < utf8.size() && utf8[pos] == '\n')
            ++pos;
        NewLine();
    }
}

void DisplayDocument::NewLine() {
    // A finished line never grows again: the room kept for its growth goes back. With many
    // short lines (a line device, the line display) that room would be most of the memory.
    Line& done = lines_.back();
    done.text.shrink_to_fit();
    done.runs.shrink_to_fit();
    done.rowStarts.shrink_to_fit();
    firstRow_.push_back(RowCount());
    lines_.emplace_back();
}

void DisplayDocument::AppendToLastLine(std::string_view utf8, DisplayColour colour) {
    Line& line = lines_.back();
    const std::size_t from = line.text.size();
    if (line.runs.empty() || line.runs.back().colour() != colour) {
        MakeRoom(line.runs, 1);
        line.runs.emplace_back(from, colour);
    }
    MakeRoom(line.text, utf8.size());
    line.text.append(utf8);
    textBytes_ += utf8.size();
    appendedBytes_ += utf8.size();
    const bool ascii = std::all_of(utf8.begin(), utf8.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii)
        line.ascii = false;
    Wrap(line, from);
}

void DisplayDocument::Wrap(Line& line, std::size_t from) const {
    const std::size_t end = line.text.size();
    const auto cols = static_cast<std::size_t>(columns_);
    std::size_t cells = static_cast<std::size_t>(line.lastRowCells);
    std::size_t pos = from;
    const bool ascii =
        std::all_of(line.text.begin() + static_cast<std::ptrdiff_t>(from), line.text.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    bool fast = ascii;
    if (fast) {
        // One cell per byte: whole rows at a time.
        for (;;) {
            const std::size_t room = cols > cells ? cols - cells : 0;
            if (end - pos <= room) {
                cells += end - pos;
                break;
            }
            pos = BreakBefore(line, line.rowStarts.back(), pos + room);
            MakeRoom(line.rowStarts, 1);
            line.rowStarts.push_back(static_cast<std::uint32_t>(pos));
            cells = 0;
            if (pos < from && !line.ascii) {
                fast =
                    false;  // a token moved down holds wide text: count it character by character
                break;
            }
        }
    }
    if (!fast) {
        while (pos < end) {
            const std::size_t start = pos;
            const auto width = static_cast<std::size_t>(CellWidth(Decode(line.text, pos)));
            if (cells > 0 && cells + width > cols) {
                const std::size_t rowStart = line.rowStarts.back();
                std::size_t next = start > rowStart ? BreakBefore(line, rowStart, start) : start;
                // What moves down with the token is counted again on the new row; when it
                // would not leave room for this character, the token is cut after all.
                cells = 0;
                for (std::size_t q = next; q < start;)
                    cells += static_cast<std::size_t>(CellWidth(Decode(line.text, q)));
                if (cells + width > cols) {
                    next = start;
                    cells = 0;
                }
                MakeRoom(line.rowStarts, 1);
                line.rowStarts.push_back(static_cast<std::uint32_t>(next));
            }
            cells += width;
        }
    }
    line.lastRowCells = static_cast<int>(cells);
}

void DisplayDocument::SetColumns(int columns) {
    columns_ = std::max(1, columns);
    std::int64_t row = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Line& line = lines_[i];
        line.rowStarts.assign(1, 0);
        line.lastRowCells = 0;
        Wrap(line, 0);
        firstRow_[i] = row;
        row += static_cast<std::int64_t>(line.rowStarts.size());
    }
}

DisplayDocument::Trimmed DisplayDocument::Trim() {
    Trimmed trimmed;
    if (limit_ == 0 || textBytes_ <= limit_ + limit_ / 8)
        return trimmed;
    std::size_t excess = textBytes_ - limit_;
    std::size_t cut = 0;
    std::int64_t rowsCut = 0;
    while (excess > 0) {
        const Line& line = lines_[trimmed.lines];
        const bool last = trimmed.lines + 1 == lines_.size();
        // The first row that starts at or after the excess; the last line keeps its last
        // row, as new text goes there.
        auto row = std::lower_bound(line.rowStarts.begin(), line.rowStarts.end(),
                                    static_cast<std::uint32_t>(std::min(excess, kMaxLineBytes)));
        if (!last && (line.text.size() <= excess || row == line.rowStarts.end())) {
            excess -= std::min(excess, line.text.size());
            textBytes_ -= line.text.size();
            trimmed.rows += static_cast<std::int64_t>(line.rowStarts.size());
            ++trimmed.lines;
            continue;
        }
        if (row == line.rowStarts.end())
            --row;
        cut = *row;
        rowsCut = row - line.rowStarts.begin();
        break;
    }
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(trimmed.lines));
    firstRow_.erase(firstRow_.begin(),
                    firstRow_.begin() + static_cast<std::ptrdiff_t>(trimmed.lines));
    for (std::int64_t& row : firstRow_)
        row -= trimmed.rows;
    if (cut > 0)
        CutFrontRows(static_cast<std::size_t>(rowsCut), cut);
    trimmed.firstCut = cut;
    trimmed.rows += rowsCut;
    return trimmed;
}

void DisplayDocument::CutFrontRows(std::size_t rows, std::size_t cut) {
    Line& first = lines_.front();
    first.rowStarts.erase(first.rowStarts.begin(),
                          first.rowStarts.begin() + static_cast<std::ptrdiff_t>(rows));
    for (std::uint32_t& start : first.rowStarts)
        start -= static_cast<std::uint32_t>(cut);
    // The run holding the cut begins the line now. Everything moves down in place: the
    // memory stays with the line, which grows back into it.
    const auto run =
        std::upper_bound(first.runs.begin(), first.runs.end(), cut,
                         [](std::size_t pos, const Run& r) { return pos < r.start(); }) -
        1;
    const std::size_t kept = static_cast<std::size_t>(first.runs.end() - run);
    first.runs.front() = Run(0, run->colour());
    for (std::size_t i = 1; i < kept; ++i)
        first.runs[i] = Run(run[static_cast<std::ptrdiff_t>(i)].start() - cut,
                            run[static_cast<std::ptrdiff_t>(i)].colour());
    first.runs.resize(kept, Run(0, DisplayColour::Black));
    first.text.erase(0, cut);
    textBytes_ -= cut;
    for (std::size_t i = 1; i < firstRow_.size(); ++i)
        firstRow_[i] -= static_cast<std::int64_t>(rows);
}

DisplayPos DisplayDocument::Moved(DisplayPos pos, const Trimmed& trimmed) {
    if (pos.line < trimmed.lines)
        return DisplayPos{};
    pos.line -= trimmed.lines;
    if (pos.line == 0)
        pos.offset = pos.offset > trimmed.firstCut ? pos.offset - trimmed.firstCut : 0;
    return pos;
}

std::int64_t DisplayDocument::RowCount() const {
    return firstRow_.back() + static_cast<std::int64_t>(lines_.back().rowStarts.size());
}

DisplayDocument::Row DisplayDocument::RowAt(std::int64_t row) const {
    row = std::clamp<std::int64_t>(row, 0, RowCount() - 1);
    const auto it = std::upper_bound(firstRow_.begin(), firstRow_.end(), row);
    const auto index = static_cast<std::size_t>(it - firstRow_.begin()) - 1;
    const Line& line = lines_[index];
    const auto k = static_cast<std::size_t>(row - firstRow_[index]);
    const std::size_t end =
        k + 1 < line.rowStarts.size() ? line.rowStarts[k + 1] : line.text.size();
    return {index, line.rowStarts[k], end};
}

std::int64_t DisplayDocument::RowOf(const DisplayPos& pos) const {
    const Line& line = lines_[pos.line];
    const auto it = std::upper_bound(line.rowStarts.begin(), line.rowStarts.end(),
                                     static_cast<std::uint32_t>(pos.offset));
    return firstRow_[pos.line] + (it - line.rowStarts.begin()) - 1;
}

DisplayPos DisplayDocument::PosAt(std::int64_t row, int cell) const {
    const Row r = RowAt(row);
    const Line& line = lines_[r.line];
    if (cell <= 0)
        return {r.line, r.begin};
    if (line.ascii)
        return {r.line, std::min(r.begin + static_cast<std::size_t>(cell), r.end)};
    std::size_t pos = r.begin;
    int cells = 0;
    while (pos < r.end) {
        std::size_t next = pos;
        const int width = CellWidth(Decode(line.text, next));
        if (cells + width > cell)
            break;
        cells += width;
        pos = next;
    }
    return {r.line, pos};
}

DisplayPos DisplayDocument::End() const {
    return {lines_.size() - 1, lines_.back().text.size()};
}

std::string DisplayDocument::Text(DisplayPos from, DisplayPos to) const {
    if (to < from)
        std::swap(from, to);
    std::string out;
    for (std::size_t i = from.line; i <= to.line && i < lines_.size(); ++i) {
        const std::string& text = lines_[i].text;
        const std::size_t begin = i == from.line ? std::min(from.offset, text.size()) : 0;
        const std::size_t end = i == to.line ? std::min(to.offset, text.size()) : text.size();
        if (i != from.line)
            out += '\n';
        if (end > begin)
            out.append(text, begin, end - begin);
    }
    return out;
}

std::vector<RtfRun> DisplayDocument::Runs() const {
    std::vector<RtfRun> runs;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (i > 0) {
            if (runs.empty())
                runs.push_back({"", ColourOf(DisplayColour::Black)});
            runs.back().text += "\r\n";
        }
        for (std::size_t k = 0; k < line.runs.size(); ++k) {
            const std::size_t begin = line.runs[k].start();
            const std::size_t end =
                k + 1 < line.runs.size() ? line.runs[k + 1].start() : line.text.size();
            runs.push_back({line.text.substr(begin, end - begin), ColourOf(line.runs[k].colour())});
        }
    }
    return runs;
}

}  // namespace skelmar
