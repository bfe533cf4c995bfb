// ravelto-cli: the device pages, discovery and the bus scan of ravelto without its window.

#include <iostream>

#include "run_cli.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunCli(args, std::cout, std::cerr, SystemLanguage());
}
