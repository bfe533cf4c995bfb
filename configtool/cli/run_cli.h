#pragma once

// ravelto-cli as a function: the arguments after the program's name, what it prints, and its
// exit code. main() only hands over the process's own streams.

#include <ostream>
#include <string>
#include <vector>

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
