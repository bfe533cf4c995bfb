// The simulator seen from outside: a standard Modbus client, and the command line.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "command_line.h"
#include "simulator.h"
#include "test_master.h"

extern char** environ;

namespace simtest {
namespace {

using namespace std::chrono_literals;

// Runs a command through the shell; its exit status and everything it printed.
std::pair<int, std::string> RunShell(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return {-1, output};
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(Mbpoll, ReadsAndWritesHoldingRegisters) {
    const std::string mbpoll = MBPOLL_PATH;
    if (mbpoll.empty() || ::access(mbpoll.c_str(), X_OK) != 0)
        GTEST_SKIP() << "mbpoll is not installed";

    sim::Simulator device;
    sim::Options options;
    options.profile = "th-display";
    options.address = 7;
    options.baudRate = 19200;
    ASSERT_TRUE(device.Start(options).ok());
    // -0: register numbers as on the wire (mbpoll counts from 1 otherwise).
    const std::string base = mbpoll + " -m rtu -a 7 -b 19200 -P none -t 4 -0 -1 -o 1 ";

    auto [readStatus, readOutput] = RunShell(base + "-r 48 -c 3 " + device.DevicePath());
    EXPECT_EQ(readStatus, 0) << readOutput;
    EXPECT_NE(readOutput.find("[48]: \t350"), std::string::npos) << readOutput;
    EXPECT_NE(readOutput.find("[50]: \t10"), std::string::npos) << readOutput;

    auto [writeStatus, writeOutput] = RunShell(base + "-r 49 " + device.DevicePath() + " 123");
    EXPECT_EQ(writeStatus, 0) << writeOutput;
    EXPECT_NE(writeOutput.find("Written 1 references"), std::string::npos) << writeOutput;
    EXPECT_EQ(device.GetRegister(49), 123);

    auto [offStatus, offOutput] = RunShell(base + "-r 51 " + device.DevicePath());
    EXPECT_NE(offOutput.find("Illegal data address"), std::string::npos) << offOutput;
}

TEST(Mbpoll, ReadsAndWritesFloatsHighWordFirst) {
    const std::string mbpoll = MBPOLL_PATH;
    if (mbpoll.empty() || ::access(mbpoll.c_str(), X_OK) != 0)
        GTEST_SKIP() << "mbpoll is not installed";

    sim::Simulator device;
    sim::Options options;
    options.profile = "oil-fume";
    ASSERT_TRUE(device.Start(options).ok());
    // -B: big-endian word order, the high word first.
    const std::string base = mbpoll + " -m rtu -a 1 -b 9600 -P none -t 4:float -B -0 -1 -o 1 ";

    auto [writeStatus, writeOutput] = RunShell(base + "-r 18 " + device.DevicePath() + " -- -2.5");
    EXPECT_EQ(writeStatus, 0) << writeOutput;
    EXPECT_EQ(device.GetF32(18), -2.5f);
    EXPECT_EQ(device.GetRegisters(18, 2), (std::vector<std::uint16_t>{0xC020, 0x0000}));

    device.SetF32(20, 0.875f);
    auto [readStatus, readOutput] = RunShell(base + "-r 16 -c 3 " + device.DevicePath());
    EXPECT_EQ(readStatus, 0) << readOutput;
    EXPECT_NE(readOutput.find("[16]: \t1\n"), std::string::npos) << readOutput;
    EXPECT_NE(readOutput.find("[18]: \t-2.5\n"), std::string::npos) << readOutput;
    EXPECT_NE(readOutput.find("[20]: \t0.875\n"), std::string::npos) << readOutput;
}

TEST(CommandLine, RunsUntilTerminatedWithLinkAndLog) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("ravelto-sim-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string link = (dir / "ttyRAVELTO").string();
    const std::string logFile = (dir / "out.txt").string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    const char* argv[] = {RAVELTO_SIM_PATH, "--device", "th-display", "--address", "3",    "--baud",
                          "4800",           "--link",   link.c_str(), "--log",     nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    for (int i = 0; i < 200 && !std::filesystem::is_symlink(link); ++i) {
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(std::filesystem::is_symlink(link));
    {
        TestMaster master(link, 4800);
        ASSERT_TRUE(master.ok());
        EXPECT_EQ(master.Ask(WithCrc({3, 3, 0, 48, 0, 1})), WithCrc({3, 3, 2, 1, 0x5E}));
        EXPECT_EQ(master.Ask({0xFD, 0xFD, 0xFD, 0x00, 0x00, 0xE9, 0x88}),
                  WithCrc({0xFD, 0xFD, 0xFD, 2, 3}));
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));

    std::stringstream out;
    out << std::ifstream(logFile).rdbuf();
    EXPECT_NE(out.str().find("rx 03 03 00 30 00 01"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("tx 03 03 02 01 5E"), std::string::npos) << out.str();
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, Parsing) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string profile = "temp-humidity";
        unsigned address = 1, baud = 9600, turnaroundMs = 5;
    } const cases[] = {
        {{}, true},
        {{"--device", "th-display", "--address", "255", "--baud", "115200", "--turnaround-ms", "0"},
         true,
         "th-display",
         255,
         115200,
         0},
        {{"--device", "toaster"}, false},
        {{"--address", "0"}, false},
        {{"--address", "256"}, false},
        {{"--address", "12x"}, false},
        {{"--baud", "14400"}, false},
        {{"--turnaround-ms"}, false},
        {{"--verbose"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const sim::CommandLine cmd = sim::ParseCommandLine(c.args);
        EXPECT_EQ(cmd.error.empty(), c.ok) << cmd.error;
        if (!c.ok)
            continue;
        EXPECT_EQ(cmd.options.profile, c.profile);
        EXPECT_EQ(cmd.options.address, c.address);
        EXPECT_EQ(cmd.options.baudRate, c.baud);
        EXPECT_EQ(cmd.options.turnaround, std::chrono::milliseconds(c.turnaroundMs));
    }
    const sim::CommandLine flags =
        sim::ParseCommandLine({"--log", "--link", "/tmp/x", "--list", "--version"});
    EXPECT_TRUE(flags.log && flags.list && flags.version);
    EXPECT_EQ(flags.link, "/tmp/x");
}

}  // namespace
}  // namespace simtest
