#include "reg_export.h"

#include <cstdio>
#include <fstream>

namespace skelmar {
namespace {

constexpr const char* kEol = "\r\n";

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
    return out;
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
