#include "receive_display.h"

#include <cstdio>
#include <string>

#include "codec/escape_codec.h"

#include "show_data.h"

namespace skelmar {

std::string IncompleteSendText(std::size_t written, std::size_t total,
                               const TextTranslator& translate) {
    std::string text(" ");
    text += FillText(Translated(translate, TRANSLATABLE("TerminalCore", "(未发完 %1/%2 字节)")),
                     {std::to_string(written), std::to_string(total)});
    return text;
}

std::string HexOffsetText(std::size_t offset) {
    char text[24];
    std::snprintf(text, sizeof text, "%04zX: ", offset);
    return text;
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
        const bool hexRows = hexRows_ && r.hex;
        const bool lineBreak = r.newLine && r.replyStart;
        if (lineBreak)
            display_.Append("\r\n", DisplayColour::Received);
        else if (afterNote_ || (hexRows && r.replyStart))
            BreakUnlessAtLineStart(DisplayColour::Received);
        afterNote_ = false;
        // A stamp begins a reply or a line, never the middle of one: further chunks of a
        // reply continue its text unmarked.
        const bool begins = r.replyStart || display_.AtLineStart();
        if (!r.stamp.empty() && begins)
            display_.Append(r.stamp, DisplayColour::Note);
        if (hexRows && begins)
            BeginHexFrame(r.stamp);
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
            BeginHexFrame(r.stamp);
        }
        AppendReceived(r.bytes.subspan(piece.begin, piece.end - piece.begin), r.hex);
    }
    return begun;
}

void ReceiveDisplay::ShowSent(std::span<const std::uint8_t> bytes, bool hex, bool newLine,
                              std::string_view stamp, std::size_t frameSize) {
    Flush();  // what was held arrived before this was sent
    afterNote_ = false;
    if (hex && hexRows_) {
        if (newLine && framer_.Mode() == ReceiveFraming::Classic)
            display_.Append("\r\n", DisplayColour::Sent);
        else
            BreakUnlessAtLineStart(DisplayColour::Sent);
        if (!stamp.empty())
            display_.Append(stamp, DisplayColour::Note);
        BeginHexFrame(stamp);
        AppendHexRows(bytes, DisplayColour::Sent);
        framer_.BreakLine();
    } else if (framer_.Mode() == ReceiveFraming::Classic) {
        ShowData(display_, bytes, hex, true, newLine, stamp);
    } else {
        BreakUnlessAtLineStart(DisplayColour::Sent);
        ShowData(display_, bytes, hex, true, false, stamp);
        framer_.BreakLine();
    }
    if (frameSize > bytes.size())
        display_.Append(IncompleteSendText(bytes.size(), frameSize, translate_),
                        DisplayColour::Note);
}

void ReceiveDisplay::ShowNote(std::string_view note) {
    Flush();
    display_.Append(note, DisplayColour::Note);
    framer_.BreakLine();
    afterNote_ = true;
}

void ReceiveDisplay::BeginHexFrame(std::string_view stamp) {
    hexOffset_ = 0;
    hexIndent_ = stamp.size();
}

void ReceiveDisplay::AppendHexRows(std::span<const std::uint8_t> bytes, DisplayColour colour) {
    constexpr std::size_t kRow = 16;
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (hexOffset_ % kRow == 0) {
            if (hexOffset_ > 0) {
                // The next row lines up under the first, whose stamp stands in front of it.
                display_.Append("\r\n", colour);
                if (hexIndent_ > 0)
                    display_.Append(std::string(hexIndent_, ' '), DisplayColour::Note);
            }
            display_.Append(HexOffsetText(hexOffset_), DisplayColour::Note);
        }
        const std::size_t n = std::min(bytes.size() - i, kRow - hexOffset_ % kRow);
        display_.Append(HexDisplayText(bytes.subspan(i, n)), colour);
        i += n;
        hexOffset_ += n;
    }
}

void ReceiveDisplay::AppendReceived(std::span<const std::uint8_t> bytes, bool hex) {
    if (hex && hexRows_) {
        Flush();
        AppendHexRows(bytes, DisplayColour::Received);
        return;
    }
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
