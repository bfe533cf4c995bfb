#pragma once

#include <string>
#include <string_view>

namespace project {

// "6.0": one number for every program of the project.
std::string_view Version();

// The git commit the programs were built from, 12 hex digits, with "-dirty" when tracked files
// differed from it; empty when they were not built from a git checkout.
std::string_view Commit();

// What --version prints: "ravelto 6.0 (git 2de97f0c1a2b)", or "ravelto 6.0" without a commit.
std::string VersionLine(std::string_view program);

}  // namespace project
