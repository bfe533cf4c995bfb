#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace skelmar {

// How received bytes are shown in ASC display: byte by byte as escapes (None), or as the
// characters of a multi-byte text encoding where the bytes are valid in it.
enum class ReceiveEncoding { None, Gbk, Utf8 };

ReceiveEncoding ReceiveEncodingFromName(std::string_view name);  // "GBK", "UTF-8", else None
const char* ReceiveEncodingName(ReceiveEncoding encoding);       // "none", "GBK", "UTF-8"

// A piece of display text: characters, or the escape forms of bytes that are not text.
struct DecodedPiece {
    std::string text;  // UTF-8
    bool escape = false;
};

// Turns received bytes into display text. A character whose bytes arrive in two reads is held
// back at the end of the first and joined with the second; bytes that are not valid in the
// encoding are shown as the escapes of ByteToDisplayText, as are all control characters.
class ReceiveDecoder {
  public:
    void SetEncoding(ReceiveEncoding encoding);
    ReceiveEncoding Encoding() const { return encoding_; }

    // Appends the display text of the bytes to out; neighbours of one kind share a piece.
    void Decode(std::span<const std::uint8_t> bytes, std::vector<DecodedPiece>& out);
    // The bytes held for a character that never completed, as escapes.
    void Flush(std::vector<DecodedPiece>& out);
    bool Holding() const { return !held_.empty(); }

  private:
    void DecodeUtf8(std::span<const std::uint8_t> bytes, std::vector<DecodedPiece>& out);
    void DecodeGbk(std::span<const std::uint8_t> bytes, std::vector<DecodedPiece>& out);

    ReceiveEncoding encoding_ = ReceiveEncoding::None;
    std::vector<std::uint8_t> held_;
};

}  // namespace skelmar
