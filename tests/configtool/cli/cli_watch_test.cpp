// ravelto-cli watch: a page's live refresh again and again, in-process against the simulated
// device, and as the built program that Ctrl+C ends with its CSV record complete.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "cli/run_cli.h"
#include "simulator.h"
#include "support/program_runner.h"

// Drives watch in two ways and compares what it prints with what it records. The fixture starts a
// simulated device for each test and calls RunCli in the same process, and the last test spawns
// the built program against the built simulator. In both, each JSON line must pair with one CSV
// row below the header line. Every call of Watch replaces out and err, so a test checks them
// before it calls again.
extern char** environ;

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Splits at \n alone, so a line of the CSV keeps its \r, which the tests expect at its end. A
// final \n adds no empty line: "a\r\nb\r\n" gives "a\r" and "b\r".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// Binary mode keeps the \r\n and the byte order mark as they are on disk. A file that does not
// exist yet reads as an empty string, which the polling loop in the last test relies on.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CliWatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sim::Options options;
        options.profile = "temp-humidity";
        options.address = 5;
        // With the values held still, every refresh must give the same numbers, so the rows can be
        // compared with fixed text.
        options.liveValues = false;
        ASSERT_TRUE(device.Start(options).ok());
    }
    // Removing a file that was never made is no error, so tests whose command is refused need no
    // special case.
    void TearDown() override { std::filesystem::remove(csv); }

    // The reply timeout leaves a loaded machine time to answer; a silent address shortens it.
    int Watch(std::vector<std::string> rest, const std::string& address = "5") {
        const std::string timeoutMs = address == "5" ? "1000" : "100";
        std::vector<std::string> args{
            "watch", "--port",       device.DevicePath(), "--baud",        "9600", "--address",
            address, "--timeout-ms", timeoutMs,           "--interval-ms", "100"};
        // The extra options follow the fixed ones, so a case that gives its own --interval-ms
        // passes that option twice, 100 first and its own value after it.
        args.insert(args.end(), rest.begin(), rest.end());
        std::ostringstream outStream;
        std::ostringstream errStream;
        const int code = RunCli(args, outStream, errStream);
        out = outStream.str();
        err = errStream.str();
        return code;
    }

    sim::Simulator device;
    std::string out;
    std::string err;
    // The process id keeps test processes that run at the same time from sharing one record.
    std::filesystem::path csv = std::filesystem::temp_directory_path() /
                                ("ravelto-watch-" + std::to_string(::getpid()) + ".csv");
};

TEST_F(CliWatchTest, CountRowsOfJsonAndTheSameRowsInTheCsv) {
    // Registers hold tenths: 235 is shown as 23.5 and 552 as 55.2. The temperature is in register
    // 1 and the humidity in register 0, the reverse of their order on the page.
    device.SetRegister(1, 235);
    device.SetRegister(0, 552);
    ASSERT_EQ(Watch({"--page", "132", "--count", "3", "--csv", csv.string()}), 0) << err;
    const std::vector<std::string> rows = Lines(out);
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<std::string> lines = Lines(FileText(csv));
    // One header line and three rows.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "\xEF\xBB\xBF时间,温度(℃),湿度(%RH)\r");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const json row = json::parse(rows[i]);
        EXPECT_EQ(row["values"], json::parse(R"([{"label": "温度", "unit": "℃", "text": "23.5"},
                                                  {"label": "湿度", "unit": "%RH", "text": "55.2"}])"));
        // The JSON line and the CSV row of one refresh carry the same time.
        EXPECT_EQ(lines[i + 1], row["time"].get<std::string>() + ",23.5,55.2\r");
    }
}

TEST_F(CliWatchTest, ASilentDeviceGivesEmptyCellsAndNoReply) {
    // The simulator answers at address 5 only, so nothing replies at 9. The command still prints
    // and records both rows, and its exit code 3 tells of the missing replies.
    EXPECT_EQ(Watch({"--page", "132", "--count", "2", "--csv", csv.string()}, "9"), 3);
    const std::vector<std::string> rows = Lines(out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(json::parse(rows[0])["values"][0]["text"], nullptr);
    const std::vector<std::string> lines = Lines(FileText(csv));
    ASSERT_EQ(lines.size(), 3u);
    // The time takes the first 23 characters. After it come only the two separators, each followed
    // by an empty cell, and the \r.
    EXPECT_EQ(lines[2].substr(23), ",,\r");
}

TEST_F(CliWatchTest, WrongUseIsRefusedBeforeAnythingIsSent) {
    struct Case {
        std::vector<std::string> rest;
        int code;
    };
    // Wrong arguments give code 2, while a CSV file that cannot be created gives 1.
    const Case cases[] = {
        {{"--page", "227", "--count", "1"}, 2},        // a page without a live refresh
        {{"--page", "132", "--count", "0"}, 2},        // no rows asked for
        {{"--page", "132", "--interval-ms", "5"}, 2},  // faster than a refresh can be
        {{"--page", "132", "--csv", "/no/such/dir/x.csv"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest[1] + " " + c.rest[2]);
        EXPECT_EQ(Watch(c.rest), c.code);
        EXPECT_EQ(out, "");
    }
    // The log is not cleared between the cases, so this one check covers all four of them.
    EXPECT_TRUE(device.Log().empty());
}

// The built programs: watch without a count runs until Ctrl+C, then ends with status 0 and a
// CSV record whose every row is complete, one for each JSON line printed.
TEST(CliWatchProgram, CtrlCEndsItCleanlyWithTheFileComplete) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("ravelto-watch-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string link = (dir / "ttyRAVELTO").string();
    const std::filesystem::path csv = dir / "record.csv";
    const std::filesystem::path printed = dir / "out.jsonl";
    {
        testsupport::SimProgram sim(RAVELTO_SIM_PATH,
                                    {"--device", "temp-humidity", "--address", "2"}, link);
        ASSERT_TRUE(std::filesystem::is_symlink(link));
        std::vector<std::string> args{RAVELTO_CLI_PATH, "watch",     "--port",        link,
                                      "--baud",         "9600",      "--address",     "2",
                                      "--page",         "132",       "--interval-ms", "100",
                                      "--csv",          csv.string()};
        // The pointers lead into the strings of args, which must stay unchanged until the spawn.
        // The null pointer at the end marks the end of the list for posix_spawn.
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptor 1 of the child goes to a file, so nobody has to drain a pipe while the test
        // waits.
        posix_spawn_file_actions_addopen(&actions, 1, printed.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);

        // Until a few rows are in the file (generous on a loaded machine).
        for (int i = 0; i < 300 && Lines(FileText(csv)).size() < 4; ++i)
            std::this_thread::sleep_for(20ms);
        // The loop above waits for four lines, the header and three rows, for at most 300 times 20
        // ms, about 6 seconds.
        ASSERT_EQ(::kill(pid, SIGINT), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // A program that left SIGINT to its default action would be ended by the signal, and
        // WIFEXITED would be false.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
        EXPECT_EQ(WEXITSTATUS(status), 0);

        const std::string text = FileText(csv);
        // Without two characters, size() - 2 below would wrap around.
        ASSERT_GE(text.size(), 2u);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        const std::vector<std::string> lines = Lines(text);
        const std::vector<std::string> rows = Lines(FileText(printed));
        ASSERT_GE(rows.size(), 3u);
        EXPECT_EQ(lines.size(), rows.size() + 1);
        // Starts at 1 to pass over the header, so lines[i] belongs to rows[i - 1]. Two commas make
        // three cells: time, temperature and humidity.
        for (std::size_t i = 1; i < lines.size(); ++i) {
            EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), ','), 2) << lines[i];
            EXPECT_EQ(lines[i].substr(0, 23), json::parse(rows[i - 1])["time"]);
        }
    }
    // With an error code, a failed cleanup does not throw and so cannot fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
