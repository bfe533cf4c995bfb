#include "receive_display.h"

#include <string>

#include "show_data.h"

namespace skelmar {

std::string IncompleteSendText(std::size_t written, std::size_t total) {
    return " (未发完 " + std::to_string(written) + "/" + std::to_string(total) + " 字节)";
}

void ReceiveDisplay::SetFraming(ReceiveFraming framing, std::chrono::milliseconds gap) {
    framer_.SetMode(framing, gap);
}

void ReceiveDisplay::SetEncoding(ReceiveEncoding encoding) {
    Flush();
    decoder_.SetEncoding(encoding);
}

void ReceiveDisplay::BreakUnlessAtLineStart(DisplayColour colour) {
    if (!display_.AtLineStart())
        display_.Append("\r\n", colour);
}

std::size_t ReceiveDisplay::ShowReceived(const Received& r) {
    if (framer_.Mode() == ReceiveFraming::Classic) {
        if (r.intervalMs)
            display_.Append(IntervalText(*r.intervalMs, r.newLine), DisplayColour::Note);
        const bool lineBreak = r.newLine && r.replyStart;
        if (lineBreak)
            display_.Append("\r\n", DisplayColour::Received);
        else if (afterNote_)
            BreakUnlessAtLineStart(DisplayColour::Received);
        afterNote_ = false;
        // A stamp begins a reply or a line, never the middle of one: further chunks of a
        // reply continue its text unmarked.
        if (!r.stamp.empty() && (r.replyStart || display_.AtLineStart()))
            display_.Append(r.stamp, DisplayColour::Note);
        AppendReceived(r.bytes, r.hex);
        return r.replyStart ? 1 : 0;
    }
    if (r.intervalMs) {
        BreakUnlessAtLineStart(DisplayColour::Note);
        display_.Append(IntervalText(*r.intervalMs, false), DisplayColour::Note);
        framer_.BreakLine();
    }
    std::size_t begun = 0;
    for (const FramedPiece& piece : framer_.Split(r.bytes, r.arrival)) {
        if (piece.newLine) {
            ++begun;
            if (framer_.Mode() == ReceiveFraming::Gaps)
                Flush();  // a character cut off by the silence belongs to the frame before
            BreakUnlessAtLineStart(DisplayColour::Received);
            if (!r.stamp.empty())
                display_.Append(r.stamp, DisplayColour::Note);
        }
        AppendReceived(r.bytes.subspan(piece.begin, piece.end - piece.begin), r.hex);
    }
    return begun;
}

void ReceiveDisplay::ShowSent(std::span<const std::uint8_t> bytes, bool hex, bool newLine,
                              std::string_view stamp, std::size_t frameSize) {
    Flush();  // what was held arrived before this was sent
    afterNote_ = false;
    if (framer_.Mode() == ReceiveFraming::Classic) {
        ShowData(display_, bytes, hex, true, newLine, stamp);
    } else {
        BreakUnlessAtLineStart(DisplayColour::Sent);
        ShowData(display_, bytes, hex, true, false, stamp);
        framer_.BreakLine();
    }
    if (frameSize > bytes.size())
        display_.Append(IncompleteSendText(bytes.size(), frameSize), DisplayColour::Note);
}

void ReceiveDisplay::ShowNote(std::string_view note) {
    Flush();
    display_.Append(note, DisplayColour::Note);
    framer_.BreakLine();
    afterNote_ = true;
}

void ReceiveDisplay::AppendReceived(std::span<const std::uint8_t> bytes, bool hex) {
    if (hex || decoder_.Encoding() == ReceiveEncoding::None) {
        Flush();
        ShowData(display_, bytes, hex, false, false);
        return;
    }
    pieces_.clear();
    decoder_.Decode(bytes, pieces_);
    AppendPieces();
}

void ReceiveDisplay::AppendPieces() {
    for (const DecodedPiece& piece : pieces_) {
        display_.Append(piece.text,
                        piece.escape ? DisplayColour::ReceivedEscape : DisplayColour::Received);
    }
    pieces_.clear();
}

void ReceiveDisplay::Flush() {
    if (!decoder_.Holding())
        return;
    pieces_.clear();
    decoder_.Flush(pieces_);
    AppendPieces();
}

void ReceiveDisplay::Clear() {
    decoder_.SetEncoding(decoder_.Encoding());  // drops what was held
    framer_.BreakLine();
    display_.Clear();
}

}  // namespace skelmar
