// The built ravelto-cli against the built ravelto-sim, as a script on the bench runs them.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/program_runner.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

extern char** environ;

namespace {

using testsupport::RunShell;
using testsupport::SimProgram;

using namespace std::chrono_literals;

TEST(CliProgram, DiscoversThenReadsAndWritesTheSimulatorProgram) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ravelto-cli-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string link = (dir / "ttyRAVELTO").string();
    {
        SimProgram sim(RAVELTO_SIM_PATH,
                       {"--device", "th-display", "--address", "7", "--baud", "19200"}, link);
        ASSERT_TRUE(std::filesystem::is_symlink(link));
        const std::string cli = RAVELTO_CLI_PATH;

        auto [found, discovered] = RunShell(cli + " discover --port " + link + " 2>/dev/null");
        ASSERT_EQ(found, 0);
        EXPECT_EQ(
            nlohmann::json::parse(discovered),
            nlohmann::json::parse(R"({"port": ")" + link + R"(", "baud": 19200, "address": 7})"));

        const std::string on = " --port " + link + " --baud 19200 --address 7 --page 189";
        auto [wrote, written] =
            RunShell(cli + " write" + on + " --row 温度下限 --value -3.5 2>/dev/null");
        EXPECT_EQ(wrote, 0);
        EXPECT_EQ(nlohmann::json::parse(written)["readBack"], "-3.5");

        auto [read, values] = RunShell(cli + " read" + on + " 2>/dev/null");
        EXPECT_EQ(read, 0);
        const nlohmann::json lower = nlohmann::json::parse(values)["values"][3];
        EXPECT_EQ(lower,
                  nlohmann::json::parse(R"({"label": "温度下限", "unit": "℃", "text": "-3.5"})"));
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
