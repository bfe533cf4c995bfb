/*
 * Scans the command line for a version or help request and answers it on standard output.
 * AnswerInfoOption acts on whichever option FindInfoOption meets first, and its true result tells
 * the caller that the text has been handled.
 */
#include "info_option.h"

#include <cstdio>
#include <string>

#include "project_version.h"

namespace project {

InfoOption FindInfoOption(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--")
            break;
        if (arg == "--version")
            return InfoOption::kVersion;
        if (arg == "--help" || arg == "-h")
            return InfoOption::kHelp;
    }
    return InfoOption::kNone;
}

bool AnswerInfoOption(int argc, const char* const* argv, std::string_view program,
                      std::string_view usage) {
    std::string text;
    switch (FindInfoOption(argc, argv)) {
        case InfoOption::kNone:
            return false;
        case InfoOption::kVersion:
            text = VersionLine(program) + "\n";
            break;
        case InfoOption::kHelp:
            text = usage;
            break;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Pushes the text out now, so it does not depend on stdio being flushed at exit.
    std::fflush(stdout);
    return true;
}

}  // namespace project
