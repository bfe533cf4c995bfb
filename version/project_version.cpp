/*
 * Joins the version and commit texts, both taken from macros, into the line for --version; an
 * empty commit drops the parenthesised part.
 */
#include "project_version.h"

#include "project_commit.h"
#include "project_version_number.h"

namespace project {

std::string_view Version() {
    return PROJECT_VERSION_TEXT;
}

std::string_view Commit() {
    return PROJECT_COMMIT_TEXT;
}

std::string VersionLine(std::string_view program) {
    std::string line(program);
    line.append(" ").append(Version());
    if (!Commit().empty())
        line.append(" (git ").append(Commit()).append(")");
    return line;
}

}  // namespace project
