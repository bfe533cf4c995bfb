#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal_settings.h"

namespace skelmar {

// The key a registry file holds the settings under; an import takes nothing else.
inline constexpr std::string_view kRegFileKey = "HKEY_CURRENT_USER\\Software\\Vantorel\\Skelmar";

// The settings as a REGEDIT4 file that the registry editor imports into
// HKEY_CURRENT_USER\Software\Vantorel\Skelmar, every line ended by CR LF. The first 23 lines
// are the key and its subkey "CheckSettings" as they have always been; "Port" is the COM list
// index, 0 for a port that is not a COM port (a device path). The main key follows a second
// time with the values added since, "PortName" (the device path) among them, and then the send
// history as the subkeys the program's own store keeps it in. Regedit reads the file in the
// ANSI code page: the texts of this second part are GBK, or hex(1) UTF-16LE when GBK has no
// form for them, and a comment as the last line says so.
std::string BuildRegFileText(const TerminalSettings& settings);

// One value of a registry file: its key below the program's key ("" for the key itself,
// "CheckSettings", "SendHistory/1"), its name, and a dword or a string.
struct RegValue {
    std::string key;
    std::string name;
    std::optional<std::uint32_t> dword;  // empty for a string
    std::string text;
};

// The values of a REGEDIT4 text under the program's key, texts in UTF-8; values of other keys
// are skipped. Nothing when the text is not a REGEDIT4 file.
std::optional<std::vector<RegValue>> ParseRegFileText(std::string_view text);
std::optional<std::vector<RegValue>> ReadRegFile(const std::string& path);

// Creates or overwrites the file; true only when every byte was written.
bool ExportRegFile(const std::string& path, const TerminalSettings& settings);

}  // namespace skelmar
