#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "translatable.h"

namespace skelmar {

struct RgbColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const RgbColour&, const RgbColour&) = default;
};

// A piece of display text in one colour. The text is UTF-8; a line break is "\r\n", "\n"
// or a lone "\r", each one paragraph.
struct RtfRun {
    std::string text;
    RgbColour colour;
};

// The communication record header: eight lines in black, each ended by CR LF, the last
// empty; the first names the program and its version ("Skelmar 6.0 通讯数据"). The arguments are
// the texts of the five line-parameter controls; its own words are Chinese unless translate gives
// them in the window's language. savedAt, when given
// ("2026-12-18 09:05:03"), adds the line "保存时间:" with it before the empty line, so that a
// record says when it was taken.
std::vector<RtfRun> BuildRtfHeader(const std::string& port, const std::string& baudRate,
                                   const std::string& dataBits, const std::string& parity,
                                   const std::string& stopBits,
                                   const TextTranslator& translate = {},
                                   const std::string& savedAt = {});

// A Rich Text Format document of the runs in bold Courier New. Characters outside ASCII are
// written as \uN escapes so that any word processor shows them, whatever its code page.
std::string BuildRtf(const std::vector<RtfRun>& runs);

// Creates or overwrites the file; true only when every byte was written.
bool WriteTextFile(const std::string& path, const std::string& content);

}  // namespace skelmar
