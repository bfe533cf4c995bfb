#include "reg_export.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace skelmar {
namespace {

constexpr const char* kEol = "\r\n";
constexpr std::string_view kKey = "HKEY_CURRENT_USER\\Software\\Vantorel\\Skelmar";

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
        out += Line("PortName", RegString(s.Port));
    out += Line("Timestamps", Dword(s.Timestamps));
    out += Line("PeriodMs", Dword(s.PeriodMs));
    out += Line("TextEncoding", RegString(s.TextEncoding));
    out += Line("DisplayLimitMB", Dword(s.DisplayLimitMB));
    out += Line("LineDisplay", Dword(s.LineDisplay));
    out += Line("GapFraming", Dword(s.GapFraming));
    out += Line("GapMs", Dword(s.GapMs));
    out += Line("ReceiveEncoding", RegString(s.ReceiveEncoding));
    out += Line("Reconnect", Dword(s.Reconnect));
    out += Line("HexView", Dword(s.HexView));
    out += Line("Sequence", RegString(s.Sequence));
    out += Line("SequenceRepeat", Dword(s.SequenceRepeat));
    out += Line("QuickPanel", Dword(s.QuickPanel));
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
        out += Line("Frame", RegString(f.text));
        out += Line("InputHex", Dword(f.hexMode));
        out += Line("IgnoreSpace", Dword(f.ignoreSpaces));
        out += Line("Check", Dword(f.checkEnabled));
        out += Line("Start", Dword(f.checks.Start));
        out += Line("CheckType", Dword(f.checks.CheckType));
        out += Line("Hex", Dword(f.checks.Hex));
        out += Line("LoFirst", Dword(f.checks.LoFirst));
        out += Line("Byte1", Dword(f.checks.Byte1));
        out += Line("Final", RegString(f.checks.Final));
    };
    array("SendHistory", s.SendHistory.size(),
          [&](std::size_t i) { typedFrame(s.SendHistory[i]); });
    array("QuickSends", s.QuickSends.size(), [&](std::size_t i) {
        out += Line("Name", RegString(s.QuickSends[i].name));
        typedFrame(s.QuickSends[i].frame);
    });
    return out;
}

namespace {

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
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0)
                return std::nullopt;
            number = number * 16 + static_cast<std::uint32_t>(digit);
        }
        value.dword = number;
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
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!header) {
            if (line != "REGEDIT4")
                return std::nullopt;
            header = true;
        } else if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const std::string_view path = line.substr(1, line.size() - 2);
            key.reset();
            if (path == kKey) {
                key = "";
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
