#pragma once

#include <string_view>

namespace project {

// --version and --help: what every program answers on standard output before it does anything
// else, so that a window program answers them without a display.
enum class InfoOption { kNone, kVersion, kHelp };

// The first of --version, --help or -h among argv[1..argc-1], up to a "--" that ends the
// options.
InfoOption FindInfoOption(int argc, const char* const* argv);

// Prints the version line or the usage text when the arguments ask for one and returns true;
// returns false, printing nothing, when they do not.
bool AnswerInfoOption(int argc, const char* const* argv, std::string_view program,
                      std::string_view usage);

}  // namespace project
