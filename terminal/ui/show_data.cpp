#include "show_data.h"

#include <array>

#include "codec/escape_codec.h"

namespace skelmar {
namespace {

// The display form of every byte, worked out once: received data passes through here at
// line speed.
const std::array<std::string, 256>& DisplayTexts() {
    static const std::array<std::string, 256> texts = [] {
        std::array<std::string, 256> t;
        for (int b = 0; b < 256; ++b)
            t[static_cast<std::size_t>(b)] = ByteToDisplayText(static_cast<std::uint8_t>(b));
        return t;
    }();
    return texts;
}

}  // namespace

void ShowData(DisplayDocument& display, std::span<const std::uint8_t> data, bool hexMode,
              bool isSend, bool lineBreakFirst, std::string_view stamp) {
    const DisplayColour plain = isSend ? DisplayColour::Sent : DisplayColour::Received;
    const DisplayColour escape = isSend ? DisplayColour::SentEscape : DisplayColour::ReceivedEscape;
    if (lineBreakFirst)
        display.Append("\r\n", plain);
    if (!stamp.empty())
        display.Append(stamp, DisplayColour::Note);
    if (hexMode) {
        display.Append(HexDisplayText(data), plain);
        return;
    }
    // Neighbouring bytes of one colour go in as one piece.
    const auto& texts = DisplayTexts();
    std::string piece;
    DisplayColour pieceColour = plain;
    for (std::uint8_t b : data) {
        const std::string& text = texts[b];
        const DisplayColour colour = text.size() > 1 ? escape : plain;
        if (colour != pieceColour && !piece.empty()) {
            display.Append(piece, pieceColour);
            piece.clear();
        }
        pieceColour = colour;
        piece += text;
    }
    if (!piece.empty())
        display.Append(piece, pieceColour);
}

std::string IntervalText(std::uint32_t milliseconds, bool lineBreakFirst) {
    return std::string(lineBreakFirst ? "\r\n" : "") + "(" + std::to_string(milliseconds) + " ms)";
}

}  // namespace skelmar
