#include "reg_export.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "codec/text_encoding.h"
#include "i18n/utf8_append.h"

namespace skelmar {
namespace {

constexpr const char* kEol = "\r\n";
constexpr std::string_view kKey = kRegFileKey;

// Registry editor string syntax: a backslash and a double quote are escaped with a backslash,
// otherwise the import would end the string early or read a different text.
std::string RegString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string Dword(long long value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08llx",
                  static_cast<unsigned long long>(value) & 0xFFFFFFFFull);
    return std::string("dword:") + digits;
}

std::string Line(const char* name, const std::string& value) {
    return std::string("\"") + name + "\"=" + value + kEol;
}

// The last line of a file whose texts after the first 23 lines are in GBK. Files written
// before that held UTF-8 there, and have no such line.
constexpr std::string_view kGbkNote = "; Texts after the first 23 lines: GBK (code page 936)";

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// UTF-8 as UTF-16 code units; a byte that starts no character stands for U+FFFD.
std::u16string Utf16(std::string_view utf8) {
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        bool valid = lead < 0x80 || (lead >= 0xC2 && lead <= 0xF4 && i + length <= utf8.size());
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        i += length;
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string Utf8(std::u16string_view utf16) {
    std::string out;
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        i18n::AppendUtf8(out, c);
    }
    return out;
}

// A text after the first 23 lines. Regedit reads a REGEDIT4 file in the ANSI code page, GBK
// on a Chinese Windows, so a text that is not plain ASCII is written in GBK; it is escaped
// before it is encoded, since the second byte of a GBK character may be 0x5C and is no
// backslash. A text with a character GBK has no form for cannot come back through regedit in
// any REGEDIT4 form (regedit takes the bytes of hex(1) in the ANSI code page as well): it goes
// as REG_SZ in hex(1), its UTF-16LE bytes with the terminator, so that this program at least
// reads it back whole.
std::string RegText(const std::string& utf8) {
    if (IsAscii(utf8))
        return RegString(utf8);
    if (std::optional<std::string> gbk = EncodeTypedText(RegString(utf8), TextEncoding::Gbk))
        return *gbk;
    std::string out = "hex(1):";
    char pair[4];
    for (const char16_t unit : Utf16(utf8) + u'\0') {
        for (const unsigned byte : {unit & 0xFFu, unsigned{unit} >> 8u}) {
            std::snprintf(pair, sizeof pair, "%02x", byte);
            out += pair;
            out += ',';
        }
    }
    out.pop_back();
    return out;
}

}  // namespace

std::string BuildRegFileText(const TerminalSettings& s) {
    const int portIndex = ComPortIndex(s.Port);
    std::string out = std::string("REGEDIT4") + kEol;
    out += std::string("[HKEY_CURRENT_USER\\Software\\Vantorel\\Skelmar]") + kEol;
    // The format holds the list index; a device path has none and stays in the program's own
    // settings only.
    out += Line("Port", Dword(portIndex >= 0 ? portIndex : 0));
    out += Line("BaudRate", RegString(s.BaudRate));
    out += Line("DataBits", Dword(s.DataBits));
    out += Line("Parity", Dword(s.Parity));
    out += Line("StopBits", Dword(s.StopBits));
    out += Line("InputHex", Dword(s.InputHex));
    out += Line("ShowHex", Dword(s.ShowHex));
    out += Line("IgnoreSpace", Dword(s.IgnoreSpace));
    out += Line("NewLine", Dword(s.NewLine));
    out += Line("ShowTime", Dword(s.ShowTime));
    out += Line("Check", Dword(s.Check));
    out += Line("DTR", Dword(s.DTR));
    out += Line("RTS", Dword(s.RTS));
    out += Line("Return", Dword(s.Return));
    out += std::string("[HKEY_CURRENT_USER\\Software\\Vantorel\\Skelmar\\CheckSettings]") + kEol;
    const CheckSettings& c = s.Checksum;
    out += Line("Start", Dword(c.Start));
    out += Line("CheckType", Dword(c.CheckType));
    out += Line("Hex", Dword(c.Hex));
    out += Line("LoFirst", Dword(c.LoFirst));
    out += Line("Byte1", Dword(c.Byte1));
    out += Line("Final", RegString(c.Final));

    // What the format above has no line for.
    out += "[" + std::string(kKey) + "]" + kEol;
    if (portIndex < 0)
        out += Line("PortName", RegText(s.Port));
    out += Line("Timestamps", Dword(s.Timestamps));
    out += Line("PeriodMs", Dword(s.PeriodMs));
    out += Line("TextEncoding", RegText(s.TextEncoding));
    out += Line("DisplayLimitMB", Dword(s.DisplayLimitMB));
    out += Line("LineDisplay", Dword(s.LineDisplay));
    out += Line("GapFraming", Dword(s.GapFraming));
    out += Line("GapMs", Dword(s.GapMs));
    out += Line("ReceiveEncoding", RegText(s.ReceiveEncoding));
    out += Line("Reconnect", Dword(s.Reconnect));
    out += Line("HexView", Dword(s.HexView));
    out += Line("Sequence", RegText(s.Sequence));
    out += Line("SequenceRepeat", Dword(s.SequenceRepeat));
    out += Line("QuickPanel", Dword(s.QuickPanel));
    out += Line("SpacesHexOnly", Dword(s.SpacesHexOnly));
    out += Line("CEscapes", Dword(s.CEscapes));
    out += Line("LineEnding", Dword(s.LineEnding));
    out += Line("PauseKeep", Dword(s.PauseKeep));
    // Arrays as QSettings keeps them: a subkey with "size" and a subkey for each entry.
    const auto array = [&](const char* name, std::size_t count, auto entry) {
        out += "[" + std::string(kKey) + "\\" + name + "]" + kEol;
        out += Line("size", Dword(static_cast<long long>(count)));
        for (std::size_t i = 0; i < count; ++i) {
            out +=
                "[" + std::string(kKey) + "\\" + name + "\\" + std::to_string(i + 1) + "]" + kEol;
            entry(i);
        }
    };
    const auto typedFrame = [&](const TypedFrame& f) {
        out += Line("Frame", RegText(f.text));
        out += Line("InputHex", Dword(f.hexMode));
        out += Line("IgnoreSpace", Dword(f.ignoreSpaces));
        out += Line("Check", Dword(f.checkEnabled));
        out += Line("SpacesHexOnly", Dword(f.spacesHexOnly));
        out += Line("CEscapes", Dword(f.escapes == EscapeStyle::C));
        out += Line("LineEnding", Dword(static_cast<int>(f.lineEnding)));
        out += Line("Start", Dword(f.checks.Start));
        out += Line("CheckType", Dword(f.checks.CheckType));
        out += Line("Hex", Dword(f.checks.Hex));
        out += Line("LoFirst", Dword(f.checks.LoFirst));
        out += Line("Byte1", Dword(f.checks.Byte1));
        out += Line("Final", RegText(f.checks.Final));
    };
    array("SendHistory", s.SendHistory.size(),
          [&](std::size_t i) { typedFrame(s.SendHistory[i]); });
    array("QuickSends", s.QuickSends.size(), [&](std::size_t i) {
        out += Line("Name", RegText(s.QuickSends[i].name));
        typedFrame(s.QuickSends[i].frame);
    });
    // Tells this program's reader that the texts above are GBK.
    out += std::string(kGbkNote) + kEol;
    return out;
}

namespace {

int HexDigit(char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
}

// A quoted registry string from pos (at the opening quote); pos ends after the closing one.
std::optional<std::string> UnquoteAt(std::string_view line, std::size_t& pos) {
    if (pos >= line.size() || line[pos] != '"')
        return std::nullopt;
    std::string out;
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') {
            ++pos;
            return out;
        }
        if (c == '\\' && pos + 1 < line.size())
            c = line[++pos];
        out += c;
    }
    return std::nullopt;
}

std::optional<RegValue> ParseValue(std::string_view line, const std::string& key) {
    std::size_t pos = 0;
    const std::optional<std::string> name = UnquoteAt(line, pos);
    if (!name || pos >= line.size() || line[pos] != '=')
        return std::nullopt;
    ++pos;
    RegValue value{key, *name, std::nullopt, {}};
    constexpr std::string_view dword = "dword:";
    if (line.substr(pos, dword.size()) == dword) {
        const std::string_view digits = line.substr(pos + dword.size());
        if (digits.empty() || digits.size() > 8)
            return std::nullopt;
        std::uint32_t number = 0;
        for (char c : digits) {
            const int digit = HexDigit(c);
            if (digit < 0)
                return std::nullopt;
            number = number * 16 + static_cast<std::uint32_t>(digit);
        }
        value.dword = number;
        return value;
    }
    constexpr std::string_view hexSz = "hex(1):";
    if (line.substr(pos, hexSz.size()) == hexSz) {
        // REG_SZ as UTF-16LE bytes, "41,00,00,00"; the terminator ends the text.
        std::vector<unsigned> bytes;
        std::string_view list = line.substr(pos + hexSz.size());
        while (!list.empty()) {
            const std::size_t comma = std::min(list.find(','), list.size());
            const std::string_view pair = list.substr(0, comma);
            if (pair.empty() || pair.size() > 2 || HexDigit(pair[0]) < 0 ||
                HexDigit(pair.back()) < 0)
                return std::nullopt;
            bytes.push_back(static_cast<unsigned>(
                pair.size() == 1 ? HexDigit(pair[0]) : HexDigit(pair[0]) * 16 + HexDigit(pair[1])));
            list.remove_prefix(std::min(comma + 1, list.size()));
        }
        if (bytes.size() % 2 != 0)
            return std::nullopt;
        std::u16string units;
        for (std::size_t i = 0; i < bytes.size() && (bytes[i] | bytes[i + 1]) != 0; i += 2)
            units += static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
        value.text = Utf8(units);
        return value;
    }
    const std::optional<std::string> text = UnquoteAt(line, pos);
    if (!text || pos != line.size())
        return std::nullopt;
    value.text = *text;
    return value;
}

}  // namespace

std::optional<std::vector<RegValue>> ParseRegFileText(std::string_view text) {
    std::vector<RegValue> values;
    std::optional<std::string> key;  // below the program's key; empty optional: another key
    bool header = false;
    // The texts after the first 23 lines, from the main key's second header on, are GBK in a
    // file that ends with the note, UTF-8 in one written before.
    const bool gbk = text.find(std::string(kGbkNote) + kEol) != std::string_view::npos;
    int mainKeyHeaders = 0;
    std::string decoded;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (gbk && mainKeyHeaders >= 2) {
            if (std::optional<std::string> utf8 = DecodeGbkText(line)) {
                decoded = std::move(*utf8);
                line = decoded;
            }
        }
        if (!header) {
            if (line != "REGEDIT4")
                return std::nullopt;
            header = true;
        } else if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const std::string_view path = line.substr(1, line.size() - 2);
            key.reset();
            if (path == kKey) {
                key = "";
                ++mainKeyHeaders;
            } else if (path.size() > kKey.size() + 1 && path.substr(0, kKey.size()) == kKey &&
                       path[kKey.size()] == '\\') {
                std::string sub(path.substr(kKey.size() + 1));
                for (char& c : sub) {
                    if (c == '\\')
                        c = '/';
                }
                key = sub;
            }
        } else if (key) {
            if (std::optional<RegValue> value = ParseValue(line, *key))
                values.push_back(std::move(*value));
        }
    }
    if (!header)
        return std::nullopt;
    return values;
}

std::optional<std::vector<RegValue>> ReadRegFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    return ParseRegFileText(text);
}

bool ExportRegFile(const std::string& path, const TerminalSettings& settings) {
    const std::string text = BuildRegFileText(settings);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    return !file.fail();
}

}  // namespace skelmar
