// --version and --help: the version line, the choice of option, and the programs answering
// without a display.

#if defined(PROGRAMS)
#include "support/program_runner.h"
#endif
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "info_option.h"
#include "project_version.h"

#if !defined(_WIN32)
#include <sys/wait.h>
#endif

namespace {

using project::InfoOption;

TEST(ProjectVersion, VersionLineNamesTheProgramVersionAndCommit) {
    // regex_match must consume the whole string, so 6.0 and 6.0.1 pass, while a lone 6 or a
    // trailing suffix fails.
    EXPECT_TRUE(
        std::regex_match(std::string(project::Version()), std::regex(R"(\d+\.\d+(\.\d+)*)")))
        << project::Version();
    // The outer optional group admits an empty commit; -dirty is accepted only after exactly
    // twelve lowercase hex digits.
    EXPECT_TRUE(
        std::regex_match(std::string(project::Commit()), std::regex("([0-9a-f]{12}(-dirty)?)?")))
        << project::Commit();
    const std::string expected =
        "ravelto " + std::string(project::Version()) +
        (project::Commit().empty() ? "" : " (git " + std::string(project::Commit()) + ")");
    EXPECT_EQ(project::VersionLine("ravelto"), expected);
}

// The rows pin the rules of the scan: the earlier option wins, -- ends the search, and -version or
// --versions give kNone because whole arguments are compared.
TEST(ProjectVersion, FindsTheFirstInfoOption) {
    struct Case {
        std::vector<const char*> args;  // after the program name
        InfoOption expected;
    } const cases[] = {
        {{}, InfoOption::kNone},
        {{"--port", "/dev/ttyUSB0"}, InfoOption::kNone},
        {{"--version"}, InfoOption::kVersion},
        {{"--help"}, InfoOption::kHelp},
        {{"-h"}, InfoOption::kHelp},
        {{"--port", "/tmp/x", "--help", "--version"}, InfoOption::kHelp},
        {{"--version", "--help"}, InfoOption::kVersion},
        {{"--", "--version"}, InfoOption::kNone},
        {{"-version"}, InfoOption::kNone},
        {{"--versions"}, InfoOption::kNone},
    };
    for (const Case& c : cases) {
        // The scan starts at index 1, so without this placeholder program name the first option of
        // a row would be skipped.
        std::vector<const char*> argv{"program"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(project::FindInfoOption(static_cast<int>(argv.size()), argv.data()), c.expected);
    }
}

#if defined(PROGRAMS)

TEST(ProjectVersion, EveryProgramAnswersWithoutADisplay) {
    // With no display and the X11 platform asked for, a window program that made its
    // application object first would fail instead of answering.
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb ";
    const std::vector<std::pair<std::string, std::string>> programs = PROGRAMS;
    // An empty list would let the loop below run zero times and the test pass without starting a
    // program.
    ASSERT_FALSE(programs.empty());
    for (const auto& [name, path] : programs) {
        SCOPED_TRACE(name);
        const auto [versionStatus, version] =
            testsupport::RunShell(noDisplay + "'" + path + "' --version");
        EXPECT_EQ(versionStatus, 0);
        // Exact equality also rejects extra captured output and ties the listed name to the
        // printed one: ravelto at 6.0 without a commit must give "ravelto 6.0" and one newline.
        EXPECT_EQ(version, project::VersionLine(name) + "\n");

        const auto [helpStatus, help] = testsupport::RunShell(noDisplay + "'" + path + "' --help");
        EXPECT_EQ(helpStatus, 0);
        // Help is checked for two substrings only, so its wording can change as long as it still
        // mentions --version.
        EXPECT_NE(help.find("Usage"), std::string::npos) << help;
        EXPECT_NE(help.find("--version"), std::string::npos) << help;
    }
}

#endif

}  // namespace
