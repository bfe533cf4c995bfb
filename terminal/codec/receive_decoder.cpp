#include "receive_decoder.h"

#include <optional>

#include "escape_codec.h"

namespace skelmar {

// Converts GBK to UTF-8; nothing when a pair has no character. One file per system.
std::optional<std::string> GbkToUtf8(std::string_view gbk);

namespace {

void Add(std::vector<DecodedPiece>& out, std::string_view text, bool escape) {
    if (out.empty() || out.back().escape != escape)
        out.push_back({std::string(), escape});
    out.back().text.append(text);
}

void AddByte(std::vector<DecodedPiece>& out, std::uint8_t byte) {
    const std::string text = ByteToDisplayText(byte);
    Add(out, text, text.size() > 1);
}

// Length of the UTF-8 sequence a lead byte begins; 0 when it begins none.
std::size_t Utf8Length(std::uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Whether the byte at index i (1-based within the sequence) may follow so far. The second
// byte is narrower after some leads, which rules out overlong forms, surrogates and values
// beyond U+10FFFF.
bool Utf8Continues(std::uint8_t lead, std::size_t i, std::uint8_t byte) {
    if (i == 1) {
        if (lead == 0xE0)
            return byte >= 0xA0 && byte <= 0xBF;
        if (lead == 0xED)
            return byte >= 0x80 && byte <= 0x9F;
        if (lead == 0xF0)
            return byte >= 0x90 && byte <= 0xBF;
        if (lead == 0xF4)
            return byte >= 0x80 && byte <= 0x8F;
    }
    return byte >= 0x80 && byte <= 0xBF;
}

bool GbkLead(std::uint8_t b) {
    return b >= 0x81 && b <= 0xFE;
}

bool GbkTrail(std::uint8_t b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE);
}

}  // namespace

ReceiveEncoding ReceiveEncodingFromName(std::string_view name) {
    if (name == "GBK")
        return ReceiveEncoding::Gbk;
    if (name == "UTF-8")
        return ReceiveEncoding::Utf8;
    return ReceiveEncoding::None;
}

const char* ReceiveEncodingName(ReceiveEncoding encoding) {
    switch (encoding) {
        case ReceiveEncoding::Gbk:
            return "GBK";
        case ReceiveEncoding::Utf8:
            return "UTF-8";
        case ReceiveEncoding::None:
            break;
    }
    return "none";
}

void ReceiveDecoder::SetEncoding(ReceiveEncoding encoding) {
    encoding_ = encoding;
    held_.clear();
}

void ReceiveDecoder::Flush(std::vector<DecodedPiece>& out) {
    for (std::uint8_t b : held_)
        AddByte(out, b);
    held_.clear();
}

void ReceiveDecoder::Decode(std::span<const std::uint8_t> bytes, std::vector<DecodedPiece>& out) {
    if (bytes.empty())
        return;
    std::vector<std::uint8_t> joined;
    if (!held_.empty()) {
        joined = std::move(held_);
        held_.clear();
        joined.insert(joined.end(), bytes.begin(), bytes.end());
        bytes = joined;
    }
    switch (encoding_) {
        case ReceiveEncoding::None:
            for (std::uint8_t b : bytes)
                AddByte(out, b);
            return;
        case ReceiveEncoding::Utf8:
            DecodeUtf8(bytes, out);
            return;
        case ReceiveEncoding::Gbk:
            DecodeGbk(bytes, out);
            return;
    }
}

void ReceiveDecoder::DecodeUtf8(std::span<const std::uint8_t> bytes,
                                std::vector<DecodedPiece>& out) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t lead = bytes[i];
        const std::size_t length = Utf8Length(lead);
        if (length == 0) {
            AddByte(out, lead);
            ++i;
            continue;
        }
        std::size_t k = 1;
        while (k < length && i + k < bytes.size() && Utf8Continues(lead, k, bytes[i + k]))
            ++k;
        if (k == length) {
            Add(out, std::string_view(reinterpret_cast<const char*>(bytes.data() + i), length),
                false);
            i += length;
        } else if (i + k == bytes.size()) {
            held_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(i), bytes.end());
            return;  // the rest of the character comes with the next read
        } else {
            AddByte(out, lead);  // the bytes after it are looked at afresh
            ++i;
        }
    }
}

void ReceiveDecoder::DecodeGbk(std::span<const std::uint8_t> bytes,
                               std::vector<DecodedPiece>& out) {
    // Runs of well-formed pairs go to the converter in one call; a run it refuses is tried
    // pair by pair, so that only a pair without a character becomes escapes.
    std::string run;
    const auto flushRun = [&] {
        if (run.empty())
            return;
        if (const auto text = GbkToUtf8(run)) {
            Add(out, *text, false);
        } else {
            for (std::size_t p = 0; p < run.size(); p += 2) {
                if (const auto pair = GbkToUtf8(std::string_view(run).substr(p, 2))) {
                    Add(out, *pair, false);
                } else {
                    AddByte(out, static_cast<std::uint8_t>(run[p]));
                    AddByte(out, static_cast<std::uint8_t>(run[p + 1]));
                }
            }
        }
        run.clear();
    };
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t b = bytes[i];
        if (!GbkLead(b)) {
            flushRun();
            AddByte(out, b);
            ++i;
        } else if (i + 1 == bytes.size()) {
            flushRun();
            held_.assign(1, b);  // the trail byte comes with the next read
            return;
        } else if (GbkTrail(bytes[i + 1])) {
            run.push_back(static_cast<char>(b));
            run.push_back(static_cast<char>(bytes[i + 1]));
            i += 2;
        } else {
            flushRun();
            AddByte(out, b);
            ++i;
        }
    }
    flushRun();
}

}  // namespace skelmar
