#pragma once

#include <string>

#include "terminal_settings.h"

namespace skelmar {

// The settings as a REGEDIT4 file that the registry editor imports into
// HKEY_CURRENT_USER\Software\Vantorel\Skelmar: 23 lines, each ended by CR LF.
// "Port" is the COM list index; a port that is not a COM port (a device path) is written as 0.
std::string BuildRegFileText(const TerminalSettings& settings);

// Creates or overwrites the file; true only when every byte was written.
bool ExportRegFile(const std::string& path, const TerminalSettings& settings);

}  // namespace skelmar
