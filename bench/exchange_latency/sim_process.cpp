/*
 * Runs a simulator program as a child process and has it place a symbolic link in a fresh
 * temporary folder, whose appearance doubles as the ready signal. Start makes the folder, spawns
 * the program and polls for the link; Stop ends the child and then deletes the folder. Both rely
 * on pid_ being -1 and folder_ being empty when there is nothing to undo, so Stop may run twice or
 * after a Start that failed halfway.
 */
#include "sim_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr std::chrono::seconds kStartTimeout{5};

}  // namespace

SimProcess::~SimProcess() {
    Stop();
}

serial::Status SimProcess::Start(const std::string& program, std::uint32_t baudRate,
                                 std::uint8_t address) {
    std::string pattern = (std::filesystem::temp_directory_path() / "exchange-latency-XXXXXX");
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr)
        return serial::Status::Fail(std::string("cannot make a temporary folder: ") +
                                    std::strerror(errno));
    folder_ = pattern;
    link_ = folder_ + "/tty";

    std::vector<std::string> args = {program,
                                     "--device",
                                     "temp-humidity",
                                     "--address",
                                     std::to_string(address),
                                     "--baud",
                                     std::to_string(baudRate),
                                     "--link",
                                     link_};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // Its greeting would interleave with the figures.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned =
        ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number instead of setting errno.
    if (spawned != 0) {
        pid_ = -1;
        return serial::Status::Fail("cannot run " + program + ": " + std::strerror(spawned));
    }

    // The link appears once the pseudo-terminal is open and the device thread runs.
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    std::error_code ec;
    // exists follows the link, so one whose target is not there yet still counts as not ready.
    while (!std::filesystem::exists(link_, ec)) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // The child has just been reaped, so its number may be reused; clearing it keeps Stop
            // from signalling a stranger.
            pid_ = -1;
            return serial::Status::Fail(program + " ended before its device was ready");
        }
        // On a timeout the child keeps running and pid_ stays set, which leaves Stop to end it.
        if (std::chrono::steady_clock::now() > deadline)
            return serial::Status::Fail(program + " made no device link within 5 s");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return serial::Status::Ok();
}

void SimProcess::Stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    if (!folder_.empty()) {
        // The error_code form reports a failed removal without an exception, which matters because
        // the destructor comes through here.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        folder_.clear();
    }
}
