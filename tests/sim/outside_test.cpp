// The simulator seen from outside: a standard Modbus client, and the command line.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/program_runner.h"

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

using testsupport::SimProgram;

// Runs a command through the shell; its exit status and everything it printed.
std::pair<int, std::string> RunShellWithErrors(const std::string& command) {
    return testsupport::RunShell(command + " 2>&1");
}

using namespace std::chrono_literals;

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

    auto [readStatus, readOutput] = RunShellWithErrors(base + "-r 48 -c 3 " + device.DevicePath());
    EXPECT_EQ(readStatus, 0) << readOutput;
    EXPECT_NE(readOutput.find("[48]: \t350"), std::string::npos) << readOutput;
    EXPECT_NE(readOutput.find("[50]: \t10"), std::string::npos) << readOutput;

    auto [writeStatus, writeOutput] =
        RunShellWithErrors(base + "-r 49 " + device.DevicePath() + " 123");
    EXPECT_EQ(writeStatus, 0) << writeOutput;
    EXPECT_NE(writeOutput.find("Written 1 references"), std::string::npos) << writeOutput;
    EXPECT_EQ(device.GetRegister(49), 123);

    auto [offStatus, offOutput] = RunShellWithErrors(base + "-r 51 " + device.DevicePath());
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

    auto [writeStatus, writeOutput] =
        RunShellWithErrors(base + "-r 18 " + device.DevicePath() + " -- -2.5");
    EXPECT_EQ(writeStatus, 0) << writeOutput;
    EXPECT_EQ(device.GetF32(18), -2.5f);
    EXPECT_EQ(device.GetRegisters(18, 2), (std::vector<std::uint16_t>{0xC020, 0x0000}));

    device.SetF32(20, 0.875f);
    auto [readStatus, readOutput] = RunShellWithErrors(base + "-r 16 -c 3 " + device.DevicePath());
    EXPECT_EQ(readStatus, 0) << readOutput;
    EXPECT_NE(readOutput.find("[16]: \t1\n"), std::string::npos) << readOutput;
    EXPECT_NE(readOutput.find("[18]: \t-2.5\n"), std::string::npos) << readOutput;
    EXPECT_NE(readOutput.find("[20]: \t0.875\n"), std::string::npos) << readOutput;
}

// A folder of its own for a test's link and output, removed afterwards.
struct TempDir {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("ravelto-sim-test-" + std::to_string(::getpid()) + "-" +
                                  testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() { std::filesystem::create_directories(path); }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string operator/(const char* name) const { return (path / name).string(); }
};

TEST(CommandLine, RunsUntilTerminatedWithLinkAndLog) {
    const TempDir dir;
    const std::string link = dir / "ttyRAVELTO";
    const std::string logFile = dir / "out.txt";
    SimProgram program(RAVELTO_SIM_PATH,
                       {"--device", "th-display", "--address", "3", "--baud", "4800", "--log"},
                       link, logFile);
    ASSERT_TRUE(std::filesystem::is_symlink(link));
    {
        TestMaster master(link, 4800);
        ASSERT_TRUE(master.ok());
        EXPECT_EQ(master.Ask(WithCrc({3, 3, 0, 48, 0, 1})), WithCrc({3, 3, 2, 1, 0x5E}));
        EXPECT_EQ(master.Ask({0xFD, 0xFD, 0xFD, 0x00, 0x00, 0xE9, 0x88}),
                  WithCrc({0xFD, 0xFD, 0xFD, 2, 3}));
    }
    EXPECT_TRUE(program.Terminate());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));

    std::stringstream out;
    out << std::ifstream(logFile).rdbuf();
    EXPECT_NE(out.str().find("rx 03 03 00 30 00 01"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("tx 03 03 02 01 5E"), std::string::npos) << out.str();
}

// The awkward bus from the command line: two slow devices behind an echoing adapter.
TEST(CommandLine, SlowDevicesBehindAnEchoingAdapter) {
    const TempDir dir;
    const std::string link = dir / "ttyRAVELTO";
    const std::string outFile = dir / "out.txt";
    SimProgram program(RAVELTO_SIM_PATH,
                       {"--device", "th-display", "--addresses", "3,17", "--echo",
                        "--turnaround-ms", "700", "--noise", "0"},
                       link, outFile);
    ASSERT_TRUE(std::filesystem::is_symlink(link));
    {
        TestMaster master(link, 9600);
        ASSERT_TRUE(master.ok());
        const Bytes read17 = WithCrc({17, 3, 0, 48, 0, 1});
        TestMaster::Reply r = master.Exchange(read17, 2s, 1500ms);
        ASSERT_FALSE(r.chunks.empty());
        EXPECT_EQ(r.chunks.front().bytes, read17) << "the echo comes at once";
        Bytes expected = read17;
        for (std::uint8_t b : WithCrc({17, 3, 2, 1, 0x5E}))
            expected.push_back(b);
        EXPECT_EQ(r.Joined(), expected);
        EXPECT_GE(r.chunks.back().at - r.sent, 700ms);

        const Bytes read1 = WithCrc({1, 3, 0, 48, 0, 1});
        EXPECT_EQ(master.Exchange(read1, 300ms).Joined(), read1) << "nobody at 1: echo only";
    }
    EXPECT_TRUE(program.Terminate());
    std::stringstream out;
    out << std::ifstream(outFile).rdbuf();
    EXPECT_NE(out.str().find("th-display at addresses 3, 17, 9600 baud, echo"), std::string::npos)
        << out.str();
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

TEST(CommandLine, ParsesTheBusOptions) {
    struct Case {
        std::vector<std::string> args;
        std::string error;  // a piece of the complaint; empty: accepted
        bool echo = false;
        double noise = 0;
        std::vector<std::uint8_t> addresses = {};
    } const cases[] = {
        {{"--echo", "--noise", "0.25", "--addresses", "3,17,200"}, "", true, 0.25, {3, 17, 200}},
        {{"--noise", "1", "--addresses", "247"}, "", false, 1, {247}},
        {{"--noise", "0"}, ""},
        {{"--noise", "1.5"}, "1.5"},
        {{"--noise", "-0.1"}, "-0.1"},
        {{"--noise", "some"}, "some"},
        {{"--noise"}, "needs a value"},
        {{"--addresses", "3,0"}, "not 0"},
        {{"--addresses", "3,248"}, "not 248"},
        {{"--addresses", "3,17,3"}, "address 3 is on the bus twice"},
        {{"--addresses", "3,,17"}, "3,,17"},
        {{"--addresses", "3,17,"}, "3,17,"},
        {{"--addresses", "1000"}, "1000"},
        {{"--address", "4", "--addresses", "3"}, "do not go together"},
        {{"--deaf-after-reply-ms", "soon"}, "soon"},
        {{"--deaf-after-reply-ms", "60001"}, "60001"},
        {{"--deaf-after-reply-ms"}, "needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const sim::CommandLine cmd = sim::ParseCommandLine(c.args);
        if (!c.error.empty()) {
            EXPECT_NE(cmd.error.find(c.error), std::string::npos) << cmd.error;
            continue;
        }
        EXPECT_EQ(cmd.error, "");
        EXPECT_EQ(cmd.options.echo, c.echo);
        EXPECT_EQ(cmd.options.noiseRate, c.noise);
        EXPECT_EQ(cmd.options.addresses, c.addresses);
    }
    EXPECT_EQ(sim::ParseCommandLine({"--turnaround-ms", "700"}).options.turnaround, 700ms);

    const sim::CommandLine plain = sim::ParseCommandLine({});
    EXPECT_FALSE(plain.options.usb);
    EXPECT_EQ(plain.options.deafAfterReply, 0ms);
    const sim::CommandLine usb = sim::ParseCommandLine({"--usb", "--deaf-after-reply-ms", "20"});
    ASSERT_EQ(usb.error, "");
    EXPECT_TRUE(usb.options.usb);
    EXPECT_EQ(usb.options.turnaround, 1ms) << "a USB device answers at once";
    EXPECT_EQ(usb.options.deafAfterReply, 20ms);
    EXPECT_EQ(sim::ParseCommandLine({"--turnaround-ms", "450", "--usb"}).options.turnaround, 450ms);
    for (const char* option : {"--usb", "--deaf-after-reply-ms", "--chaos-timeout-ms"})
        EXPECT_NE(sim::UsageText().find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace simtest
