// startup: how long ravelto and skelmar take to show their windows, and the peak memory of
// each, the two started alternately in one run so that both meet the same load. Each start
// runs with the startup probe set: the program quits once its first frame is drawn, so its
// peak is what showing the window took. Prints figures; judges nothing.
//
//   startup [RUNS]     RUNS starts of each program (default 10), after one start of each
//                      that is not counted (it fills the disk cache)
//
// The programs run on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise (under
// Xvfb: xvfb-run -a env QT_QPA_PLATFORM=xcb startup). Their settings go to a temporary folder,
// never the user's.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "child_run.h"
#include "qt/startup_probe.h"

extern char** environ;

namespace {

constexpr int kDefaultRuns = 10;
constexpr int kMostRuns = 1000;
constexpr std::chrono::seconds kRunLimit{60};
constexpr double kTimeRatioTarget = 1.3;  // ravelto's median against skelmar's
constexpr double kMemoryTargetMiB = 50.0;

struct Program {
    const char* name;
    const char* path;
    std::vector<double> milliseconds;
    std::vector<double> mebibytes;
};

bool ParseRuns(int argc, char** argv, int& runs) {
    if (argc == 1)
        return true;
    if (argc != 2)
        return false;
    const std::string text = argv[1];
    if (text.empty() || text.size() > 4 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    runs = std::stoi(text);
    return runs >= 1 && runs <= kMostRuns;
}

double Median(std::vector<double> v) {
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t mid = v.size() / 2;
    return v.size() % 2 == 1 ? v[mid] : (v[mid - 1] + v[mid]) / 2.0;
}

// The environment of the children: ours, with the probe set, the offscreen platform unless
// another is asked for, and settings in `configHome`.
std::vector<std::string> ChildEnvironment(const std::string& configHome) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.starts_with("XDG_CONFIG_HOME=") ||
            entry.starts_with(std::string(kStartupProbeVariable) + "="))
            continue;
        env.push_back(entry);
    }
    env.push_back(std::string(kStartupProbeVariable) + "=1");
    env.push_back("XDG_CONFIG_HOME=" + configHome);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        env.push_back("QT_QPA_PLATFORM=offscreen");
    return env;
}

void PrintFigures(const Program& p) {
    const auto [fastest, slowest] =
        std::minmax_element(p.milliseconds.begin(), p.milliseconds.end());
    std::printf(
        "  %-8s shown after median %7.1f ms  (fastest %.1f, slowest %.1f)"
        "   peak resident median %5.1f MiB\n",
        p.name, Median(p.milliseconds), *fastest, *slowest, Median(p.mebibytes));
}

}  // namespace

int main(int argc, char** argv) {
    int runs = kDefaultRuns;
    if (!ParseRuns(argc, argv, runs)) {
        std::fprintf(stderr, "usage: startup [RUNS]  (1 to %d, default %d)\n", kMostRuns,
                     kDefaultRuns);
        return 2;
    }

    std::string folder = (std::filesystem::temp_directory_path() / "startup-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        std::fprintf(stderr, "startup: cannot make a temporary folder: %s\n", std::strerror(errno));
        return 1;
    }
    const std::vector<std::string> env = ChildEnvironment(folder);
    const char* platform = std::getenv("QT_QPA_PLATFORM");

    Program programs[] = {{"ravelto", RAVELTO_PATH, {}, {}}, {"skelmar", SKELMAR_PATH, {}, {}}};
    std::printf(
        "startup: %d starts of each program, alternately, until the first frame is drawn"
        " (platform %s)\n",
        runs, platform != nullptr ? platform : "offscreen");
    int status = 0;
    for (int i = -1; i < runs && status == 0; ++i) {
        for (Program& p : programs) {
            const ChildRun run = RunUntilShown(p.path, env, kRunLimit);
            if (!run.error.empty()) {
                std::printf("  %s: %s\n", p.name, run.error.c_str());
                status = 1;
                break;
            }
            if (i < 0)
                continue;  // the uncounted first start
            p.milliseconds.push_back(
                std::chrono::duration<double, std::milli>(run.untilShown).count());
            p.mebibytes.push_back(static_cast<double>(run.peakResidentKiB) / 1024.0);
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (status != 0)
        return status;

    for (const Program& p : programs)
        PrintFigures(p);
    const double ravelto = Median(programs[0].milliseconds);
    const double skelmar = Median(programs[1].milliseconds);
    std::printf(
        "  time ratio ravelto/skelmar %.2f  (target <= %.1f)   ravelto %.1f MiB"
        "  (target < %.0f MiB)\n",
        skelmar > 0 ? ravelto / skelmar : 0.0, kTimeRatioTarget, Median(programs[0].mebibytes),
        kMemoryTargetMiB);
    return 0;
}
