#pragma once

// ravelto-cli as a function: the arguments after the program's name, what it prints, and its
// exit code. main() only hands over the process's own streams.

#include <ostream>
#include <string>
#include <vector>

#include "cli_language.h"

// Messages on `err` in `language` (--lang in `args` overrides it); the Chinese the commands
// write when none is given.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunCli(std::vector<std::string> args, std::ostream& out, std::ostream& err,
           CliLanguage language);
