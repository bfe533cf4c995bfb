#include "rtf_writer.h"

#include <fstream>

#include "project_version.h"

namespace skelmar {
namespace {

// Decodes one UTF-8 character at pos and advances pos; a malformed byte stands for itself
// as U+FFFD so that a broken text can never stall the writer.
char32_t NextCodePoint(const std::string& s, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t extra = 0;
    char32_t cp = 0;
    if (lead >= 0xF0 && lead < 0xF8) {
        extra = 3;
        cp = lead & 0x07;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if (lead >= 0xC0 && lead < 0xE0) {
        extra = 1;
        cp = lead & 0x1F;
    }
    if (extra == 0 || pos + extra >= s.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (std::size_t i = 1; i <= extra; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    pos += extra + 1;
    return cp;
}

// \uN takes a signed 16-bit number; characters beyond the basic plane go as a surrogate pair.
void AppendUnicode(std::string& out, char32_t cp) {
    const auto unit = [&](unsigned value) {
        out += "\\u" + std::to_string(static_cast<int>(static_cast<std::int16_t>(value))) + "?";
    };
    if (cp > 0xFFFF) {
        cp -= 0x10000;
        unit(0xD800 + static_cast<unsigned>(cp >> 10));
        unit(0xDC00 + static_cast<unsigned>(cp & 0x3FF));
    } else {
        unit(static_cast<unsigned>(cp));
    }
}

int ColourIndex(std::vector<RgbColour>& table, const RgbColour& colour) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == colour)
            return static_cast<int>(i) + 1;  // index 0 is "auto"
    }
    table.push_back(colour);
    return static_cast<int>(table.size());
}

}  // namespace

std::vector<RtfRun> BuildRtfHeader(const std::string& port, const std::string& baudRate,
                                   const std::string& dataBits, const std::string& parity,
                                   const std::string& stopBits, const TextTranslator& translate,
                                   const std::string& savedAt) {
    const auto word = [&](std::string_view text) { return Translated(translate, text); };
    const std::string text =
        "Skelmar " + std::string(project::Version()) + " " +
        word(TRANSLATABLE("TerminalCore", "通讯数据")) + "\r\n" +
        word(TRANSLATABLE("TerminalCore", "串口:")) + port + "\r\n" +
        word(TRANSLATABLE("TerminalCore", "波特率:")) + baudRate + "\r\n" +
        word(TRANSLATABLE("TerminalCore", "数据位:")) + dataBits + "\r\n" +
        word(TRANSLATABLE("TerminalCore", "校验位:")) + parity + "\r\n" +
        word(TRANSLATABLE("TerminalCore", "停止位:")) + stopBits + "\r\n" +
        word(TRANSLATABLE("TerminalCore", "绿色：发送数据；蓝色：接收数据")) + "\r\n" +
        (savedAt.empty() ? std::string()
                         : word(TRANSLATABLE("TerminalCore", "保存时间:")) + savedAt + "\r\n") +
        "\r\n";
    return {RtfRun{text, RgbColour{0, 0, 0}}};
}

std::string BuildRtf(const std::vector<RtfRun>& runs) {
    std::vector<RgbColour> colours;
    std::string body;
    int current = 0;
    for (const RtfRun& run : runs) {
        if (run.text.empty())
            continue;
        const int index = ColourIndex(colours, run.colour);
        if (index != current) {
            body += "\\cf" + std::to_string(index) + " ";
            current = index;
        }
        for (std::size_t pos = 0; pos < run.text.size();) {
            const char32_t cp = NextCodePoint(run.text, pos);
            if (cp == '\r') {
                if (pos < run.text.size() && run.text[pos] == '\n')
                    ++pos;
                body += "\\par\r\n";
            } else if (cp == '\n') {
                body += "\\par\r\n";
            } else if (cp == '\t') {
                body += "\\tab ";
            } else if (cp == '\\' || cp == '{' || cp == '}') {
                body += '\\';
                body += static_cast<char>(cp);
            } else if (cp >= 0x20 && cp < 0x7F) {
                body += static_cast<char>(cp);
            } else if (cp >= 0x80) {
                AppendUnicode(body, cp);
            }  // other control characters have no place in a document
        }
    }
    std::string out =
        "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\r\n"
        "{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset134 Courier New;}}\r\n"
        "{\\colortbl ;";
    for (const RgbColour& c : colours) {
        out += "\\red" + std::to_string(c.red) + "\\green" + std::to_string(c.green) + "\\blue" +
               std::to_string(c.blue) + ";";
    }
    out += "}\r\n\\viewkind4\\pard\\f0\\b\\fs20 ";
    out += body;
    out += "}\r\n";
    return out;
}

bool WriteTextFile(const std::string& path, const std::string& content) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    file.close();
    return !file.fail();
}

}  // namespace skelmar
