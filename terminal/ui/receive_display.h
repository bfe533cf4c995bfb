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
#include "translatable.h"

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
    // HEX view: data shown in HEX goes in rows of 16 bytes, each led by its offset in the frame.
    void SetHexRows(bool on) { hexRows_ = on; }
    // The words the display writes itself ("(未发完 3/8 字节)") in the window's language.
    void SetTranslator(TextTranslator translate) { translate_ = std::move(translate); }
    bool HexRows() const { return hexRows_; }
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
    void BeginHexFrame(std::string_view stamp);
    void AppendHexRows(std::span<const std::uint8_t> bytes, DisplayColour colour);

    DisplayDocument& display_;
    TextTranslator translate_;
    LineFramer framer_;
    ReceiveDecoder decoder_;
    std::vector<DecodedPiece> pieces_;
    bool afterNote_ = false;
    bool hexRows_ = false;
    std::size_t hexOffset_ = 0;  // bytes of the current frame shown in HEX view
    std::size_t hexIndent_ = 0;  // width of the stamp in front of the frame's first row
};

// The offset in front of a row of the HEX view: "0010: ".
std::string HexOffsetText(std::size_t offset);

// The mark after a frame that did not go out whole: "(未发完 3/8 字节)".
std::string IncompleteSendText(std::size_t written, std::size_t total,
                               const TextTranslator& translate = {});

}  // namespace skelmar
