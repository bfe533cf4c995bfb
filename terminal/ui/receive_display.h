#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codec/line_framer.h"
#include "codec/receive_decoder.h"
#include "display_document.h"

namespace skelmar {

// Places sent and received data in the display: where lines break (the classic rules, or
// lines and frames of the received data itself), where timestamps go, and how received bytes
// become text. Line breaks are added to the view only, never to the data.
class ReceiveDisplay {
  public:
    using Clock = LineFramer::Clock;

    explicit ReceiveDisplay(DisplayDocument& display) : display_(display) {}

    void SetFraming(ReceiveFraming framing, std::chrono::milliseconds gap);
    ReceiveFraming Framing() const { return framer_.Mode(); }
    void SetEncoding(ReceiveEncoding encoding);
    ReceiveEncoding Encoding() const { return decoder_.Encoding(); }

    struct Received {
        std::span<const std::uint8_t> bytes;
        Clock::time_point arrival;
        bool hex = false;                         // "显示HEX"
        bool newLine = true;                      // "自动换行"
        bool replyStart = false;                  // the first data shown after a send
        std::optional<std::uint32_t> intervalMs;  // the response time to show before it
        std::string_view stamp;                   // the timestamp text; empty when off
    };
    // Gives the number of lines or frames it began (in the classic display: 1 for a reply).
    std::size_t ShowReceived(const Received& received);

    // A sent frame, echoed in the mode it was typed in. When frameSize is more than the bytes
    // given, only these went out, and the display says so after them.
    void ShowSent(std::span<const std::uint8_t> bytes, bool hex, bool newLine,
                  std::string_view stamp, std::size_t frameSize = 0);
    // A note in grey ("\r\n(串口未打开)"); received data after it begins a new line.
    void ShowNote(std::string_view note);

    // A character held back for its next bytes is shown as escapes (nothing more came).
    bool Holding() const { return decoder_.Holding(); }
    void Flush();
    void Clear();

  private:
    void BreakUnlessAtLineStart(DisplayColour colour);
    void AppendReceived(std::span<const std::uint8_t> bytes, bool hex);
    void AppendPieces();

    DisplayDocument& display_;
    LineFramer framer_;
    ReceiveDecoder decoder_;
    std::vector<DecodedPiece> pieces_;
    bool afterNote_ = false;
};

// The mark after a frame that did not go out whole: "(未发完 3/8 字节)".
std::string IncompleteSendText(std::size_t written, std::size_t total);

}  // namespace skelmar
