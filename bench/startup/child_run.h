#pragma once

#include <chrono>
#include <string>
#include <vector>

// One start of a program that says "shown" on standard output once its window is drawn and
// then quits (the startup probe of the Qt programs).
struct ChildRun {
    std::string error;                       // empty when the run was measured
    std::chrono::nanoseconds untilShown{0};  // from starting the process to its "shown"
    long peakResidentKiB = 0;                // the child's peak resident set (getrusage)
};

// Starts `program` with `environment` (NAME=VALUE), its error output discarded, and waits for
// its "shown" and its end, at most `limit` in all; a child still running then is killed.
ChildRun RunUntilShown(const std::string& program, const std::vector<std::string>& environment,
                       std::chrono::seconds limit);
