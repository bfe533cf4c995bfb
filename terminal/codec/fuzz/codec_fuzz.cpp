// libFuzzer target for the terminal's input path: any typed text, in any input mode, with any
// checksum settings and buffer size, must parse, get its checksum and terminator, and come
// back from the display form without reading or writing outside its buffers. The same bytes
// as received data, cut anywhere into two reads, must show as they do in one read.
//
// Input: two bytes of switches, then the text.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "codec/checksum.h"
#include "codec/escape_codec.h"
#include "codec/frame.h"
#include "codec/line_framer.h"
#include "codec/receive_decoder.h"

namespace {

using skelmar::CheckSettings;

void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}

// Buffers are allocated at their exact size so that AddressSanitizer sees one byte too far.
std::size_t Capacity(std::uint8_t selector) {
    constexpr std::size_t kSizes[] = {1, 2, 3, 8, 64, skelmar::kFrameBufferSize};
    return kSizes[selector % 6];
}

CheckSettings Settings(std::uint8_t a, std::uint8_t b, std::string_view text) {
    CheckSettings s;
    s.CheckType = (b & 7) - 1;  // -1 .. 6: every method and some that do not exist
    s.Hex = (b & 8) != 0;
    s.LoFirst = (b & 16) != 0;
    s.Byte1 = (b & 32) != 0;
    s.Start = ((a >> 6) | ((b >> 6) << 2)) - 1;  // -1 .. 14
    s.Final = std::string(text.substr(text.size() / 2, skelmar::kFinalMaxLength));
    return s;
}

void ParseAndCheck(std::string_view text, std::uint8_t a, std::uint8_t b) {
    const bool isTerminator = (a & 1) != 0;
    const bool hexMode = (a & 2) != 0;
    const bool ignoreSpaces = (a & 4) != 0;
    std::vector<std::uint8_t> buffer(Capacity(static_cast<std::uint8_t>(a >> 3)));

    const skelmar::ParseResult r =
        skelmar::ParseEscapedInput(isTerminator, text, buffer, hexMode, ignoreSpaces);
    Require(r.count >= -1 && r.count <= static_cast<int>(buffer.size()));
    if (r.count < 0) {
        Require(!r.message.empty());
    } else if (r.count == 0) {
        Require(r.message.empty() == isTerminator);  // only empty data is worth a message
    } else {
        Require(r.message.empty());
    }
    if (r.count <= 0)
        return;

    // What was parsed survives the display form.
    std::string shown;
    for (int i = 0; i < r.count; ++i)
        shown += skelmar::ByteToDisplayText(buffer[i]);
    std::vector<std::uint8_t> back(static_cast<std::size_t>(r.count));
    const skelmar::ParseResult again = skelmar::ParseEscapedInput(false, shown, back, false, false);
    Require(again.count == r.count);
    Require(std::equal(back.begin(), back.end(), buffer.begin()));

    const CheckSettings settings = Settings(a, b, text);
    std::size_t count = static_cast<std::size_t>(r.count);
    const skelmar::StepResult c = skelmar::AppendChecksum(buffer, count, settings);
    Require(count <= buffer.size());
    Require(count >= static_cast<std::size_t>(r.count) &&
            count <= static_cast<std::size_t>(r.count) + 2);
    Require(c.ok == c.message.empty());
    if (!c.ok)
        Require(count == static_cast<std::size_t>(r.count));
}

void BuildFrame(std::string_view text, std::uint8_t a, std::uint8_t b) {
    skelmar::FrameInput input;
    input.hexMode = (a & 2) != 0;
    input.ignoreSpaces = (a & 4) != 0;
    input.checkEnabled = (a & 1) != 0;
    std::vector<std::uint8_t> frame(Capacity(static_cast<std::uint8_t>(a >> 3)));
    const skelmar::ParseResult r = skelmar::BuildSendFrame(text.substr(0, text.size() / 2), input,
                                                           Settings(a, b, text), frame);
    Require(r.count >= -1 && r.count <= static_cast<int>(frame.size()));
    Require((r.count > 0) == r.message.empty());
}

std::vector<skelmar::DecodedPiece> Decoded(skelmar::ReceiveEncoding encoding,
                                           std::span<const std::uint8_t> bytes, std::size_t cut) {
    skelmar::ReceiveDecoder decoder;
    decoder.SetEncoding(encoding);
    std::vector<skelmar::DecodedPiece> pieces;
    decoder.Decode(bytes.first(cut), pieces);
    decoder.Decode(bytes.subspan(cut), pieces);
    decoder.Flush(pieces);
    Require(!decoder.Holding());
    return pieces;
}

// Received bytes: a character or a line end cut by the reads is the same as an uncut one, and
// the line pieces cover every byte once, in order.
void DecodeAndFrame(std::span<const std::uint8_t> bytes, std::uint8_t a, std::uint8_t b) {
    const std::size_t cut = a % (bytes.size() + 1);
    const auto encoding = static_cast<skelmar::ReceiveEncoding>(b % 3);
    const auto one = Decoded(encoding, bytes, bytes.size());
    const auto two = Decoded(encoding, bytes, cut);
    Require(one.size() == two.size());
    for (std::size_t i = 0; i < one.size(); ++i)
        Require(one[i].text == two[i].text && one[i].escape == two[i].escape);

    skelmar::LineFramer framer;
    framer.SetMode(static_cast<skelmar::ReceiveFraming>((b >> 2) % 3),
                   std::chrono::milliseconds(20));
    for (const auto part : {bytes.first(cut), bytes.subspan(cut)}) {
        std::size_t next = 0;
        for (const skelmar::FramedPiece& piece :
             framer.Split(part, skelmar::LineFramer::Clock::time_point{})) {
            Require(piece.begin == next && piece.end > piece.begin && piece.end <= part.size());
            next = piece.end;
        }
        Require(next == part.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    ParseAndCheck(text, data[0], data[1]);
    BuildFrame(text, data[0], data[1]);
    DecodeAndFrame(std::span(data + 2, size - 2), data[0], data[1]);
    return 0;
}
