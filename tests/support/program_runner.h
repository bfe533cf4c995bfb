#pragma once

// Programs of the project run by tests as a user runs them (POSIX only).

#include <sys/types.h>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Runs a command through the shell: its exit status (-1 when it did not exit) and what it
// printed on standard output (add " 2>&1" to the command for standard error too).
std::pair<int, std::string> RunShell(const std::string& command);

// ravelto-sim (`program`) running with `args` and its device end linked as `link`, standard
// output into `outFile`, until it is terminated or the object goes. Waits (up to 2 s) for the
// link to appear.
class SimProgram {
  public:
    SimProgram(const std::string& program, std::vector<std::string> args, const std::string& link,
               const std::string& outFile = "/dev/null");
    ~SimProgram();
    SimProgram(const SimProgram&) = delete;
    SimProgram& operator=(const SimProgram&) = delete;

    // Sends SIGTERM; true when the program then ended by itself with status 0.
    bool Terminate();

  private:
    pid_t pid_ = 0;
};

// A peer tool of the field (socat, ser2net) running with `argv` (argv[0] looked up in PATH),
// its output discarded, until the object goes.
class BackgroundProgram {
  public:
    explicit BackgroundProgram(std::vector<std::string> argv);
    ~BackgroundProgram();
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

    bool Started() const { return pid_ != 0; }

  private:
    pid_t pid_ = 0;
};

// Whether a program is on the PATH.
bool HaveProgram(const std::string& name);

// A TCP port on 127.0.0.1 that was free a moment ago, for a tool that must be told its port.
std::uint16_t FreeTcpPort();

// Waits (up to 2 s) until something listens at 127.0.0.1:port.
bool WaitForListener(std::uint16_t port);

}  // namespace testsupport
