// The built ravelto-cli against the built ravelto-sim, as a script on the bench runs them.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

extern char** environ;

namespace {

using namespace std::chrono_literals;

// Runs a command through the shell: its exit status and what it printed on standard output.
std::pair<int, std::string> RunShell(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {-1, output};
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// ravelto-sim as a program, its device end linked as `link`, until the test ends.
class SimProgram {
  public:
    SimProgram(std::vector<std::string> args, const std::string& link) {
        args.insert(args.begin(), RAVELTO_SIM_PATH);
        args.insert(args.end(), {"--link", link});
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        for (int i = 0; pid_ != 0 && i < 200 && !std::filesystem::is_symlink(link); ++i)
            std::this_thread::sleep_for(10ms);
    }
    ~SimProgram() {
        if (pid_ == 0)
            return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    SimProgram(const SimProgram&) = delete;
    SimProgram& operator=(const SimProgram&) = delete;

  private:
    pid_t pid_ = 0;
};

TEST(CliProgram, DiscoversThenReadsAndWritesTheSimulatorProgram) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ravelto-cli-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string link = (dir / "ttyRAVELTO").string();
    {
        SimProgram sim({"--device", "th-display", "--address", "7", "--baud", "19200"}, link);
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
