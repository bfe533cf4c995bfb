#pragma once

namespace skelmar {

// The help text of the About window (UTF-8, lines ended by "\n").
extern const char* const kHelpText;

}  // namespace skelmar
