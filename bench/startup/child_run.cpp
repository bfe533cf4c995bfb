/*
 * Spawns a program with its standard output on a pipe, times how long it takes to say "shown",
 * then waits for its end and reads its peak memory from the kernel's accounting. RunUntilShown
 * gives the pipe to AwaitShown and the process to ReapBefore, both held to one deadline counted
 * from just before the spawn. The first failure is the one kept in the error text, and a child
 * that overruns is killed and then reaped.
 */
#include "child_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// Reads the child's output until it says "shown", it closes its end, or the deadline passes.
bool AwaitShown(int fd, Clock::time_point deadline) {
    std::string said;
    char buffer[256];
    // The whole text so far is searched, because one read may end in "sho" and the next begin with
    // "wn".
    while (said.find("shown\n") == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // Besides ending the wait, this keeps a negative timeout from poll, which would take it as
        // no limit.
        if (left.count() <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the write end was closed before the word came.
        if (n <= 0)
            return false;
        said.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

// Waits for the child's end until the deadline; false when it still runs then.
bool ReapBefore(pid_t pid, Clock::time_point deadline, int& status, rusage& usage) {
    for (;;) {
        // wait4 also yields the resource usage of this one child. It is tried before the deadline
        // is checked, so a child that has already ended is still reaped after a late call.
        const pid_t ended = ::wait4(pid, &status, WNOHANG, &usage);
        if (ended == pid || (ended < 0 && errno != EINTR))
            return true;
        if (Clock::now() >= deadline)
            return false;
        ::usleep(2000);
    }
}

}  // namespace

ChildRun RunUntilShown(const std::string& program, const std::vector<std::string>& environment,
                       std::chrono::seconds limit) {
    ChildRun run;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        run.error = std::string("no pipe: ") + std::strerror(errno);
        return run;
    }
    std::vector<std::string> env = environment;
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string name = program;
    char* argv[] = {name.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made on standard output does not carry O_CLOEXEC, so it survives the exec while the
    // original pipe ends close.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // Qt's warnings about the platform would interleave with the figures.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const Clock::time_point started = Clock::now();
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // The parent's write end is closed by now; left open, it would keep AwaitShown from seeing the
    // end of the output.
    if (spawned != 0) {
        ::close(out[0]);
        run.error = "cannot run " + program + ": " + std::strerror(spawned);
        return run;
    }

    const bool shown = AwaitShown(out[0], started + limit);
    // Taken before any kill or reaping, so the time the child needs to quit is not included.
    run.untilShown = Clock::now() - started;
    if (!shown) {
        ::kill(pid, SIGKILL);
        run.error = program + " said no \"shown\" within " + std::to_string(limit.count()) + " s";
    }
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    if (!ReapBefore(pid, started + limit, status, usage)) {
        ::kill(pid, SIGKILL);
        // SIGKILL cannot be caught or ignored, so this wait needs no real deadline.
        ReapBefore(pid, Clock::time_point::max(), status, usage);
        if (run.error.empty())
            run.error = program + " did not end after showing its window";
    }
    run.peakResidentKiB = usage.ru_maxrss;  // KiB on Linux
    // Checked only without an earlier error, so a child killed above is not also reported as
    // ending badly.
    if (run.error.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        run.error = program + " did not end cleanly after showing its window";
    return run;
}
