#pragma once

// Text at the edge of the Win32 API, which speaks UTF-16; the rest of the system speaks UTF-8.

#include <cstddef>
#include <string>

namespace serial::win32 {

std::wstring Wide(const std::string& utf8);
// Converts up to maxChars characters, stopping early at a terminating zero (registry
// strings may or may not carry one).
std::string Utf8(const wchar_t* text, std::size_t maxChars);
// The system's own wording of an error code (in the user's language), without the
// trailing full stop and line break.
std::string SystemMessage(unsigned long error);

}  // namespace serial::win32
