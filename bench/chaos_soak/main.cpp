// chaos_soak: every device page that has a simulated device, its refresh, reads and writes,
// through the real link against a device on a bad line (ravelto-sim --chaos), checked against
// the device's truth. No value may be taken as good unless the device sent it for that very
// request, and no "写入成功" may be shown for a write the device did not answer.
//
//   chaos_soak [EXCHANGES] [SEED]    default 100000 exchanges, seed 1; the figures so far
//                                    every 5000 exchanges
//   CHAOS_SOAK_DEBUG=1 chaos_soak ...  also prints each wrong value with its request
//
// Exit status 1 when a false success or a wrong value was seen, or memory grew by 1 MB or more
// after the warm-up; 2 for bad arguments.

#include <malloc.h>
#include <sys/prctl.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/category_tree.h"
#include "page_soak.h"
#include "pages/page_catalog.h"
#include "profile.h"

namespace {

constexpr std::uint64_t kDefaultExchanges = 100000;
constexpr double kChaosRate = 0.2;
constexpr long kMemoryLimitKb = 1024;

// Under AddressSanitizer freed memory waits in a quarantine of up to 256 MB before it is
// reused, so resident memory grows whatever the program does; LeakSanitizer checks that build
// for leaks instead, and the growth is told but not judged.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryJudged = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMemoryJudged = false;
#else
constexpr bool kMemoryJudged = true;
#endif
#else
constexpr bool kMemoryJudged = true;
#endif

struct SoakPage {
    int resource;
    std::string profile;
};

// The built pages under the main dialog's tabs that the simulator has a device for.
void CollectPages(const TabSpec& tab, std::set<int>& seen, std::vector<SoakPage>& pages) {
    if (!seen.insert(tab.resource).second)
        return;
    if (const CategorySpec* category = FindCategory(tab.resource)) {
        for (const TabSpec& child : category->tabs)
            CollectPages(child, seen, pages);
        return;
    }
    if (!PageCatalog::Instance().IsBuilt(tab.resource))
        return;
    if (const sim::Profile* profile = sim::FindProfileForPage(tab.resource))
        pages.push_back({tab.resource, profile->name});
}

// Memory the program holds, in kB. Resident pages alone tell a leak apart only on some
// machines: a kernel may map the program's code and libraries in large folios, back anonymous
// memory with huge pages, and the C library keeps freed memory of each thread's arena for
// reuse; each visit starts and ends a simulator's and a link's threads. So the figure is the
// anonymous resident memory once the C library has given back what it keeps free (huge pages
// are turned off for this process at start), with the heap in use beside it.
struct Memory {
    long anonymousKb = 0;  // RssAnon
    long residentKb = 0;   // RssAnon + RssFile + RssShmem, for the record
    long heapKb = 0;       // allocated and not freed, in every arena
};

Memory MeasureMemory() {
    ::malloc_trim(0);
    Memory m;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        const auto value = [&line](const char* key, long& out) {
            const std::string k = key;
            if (line.compare(0, k.size(), k) == 0)
                out = std::strtol(line.c_str() + k.size(), nullptr, 10);
        };
        value("RssAnon:", m.anonymousKb);
        value("VmRSS:", m.residentKb);
    }
    const struct mallinfo2 heap = ::mallinfo2();
    m.heapKb = static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
    return m;
}

bool ParseNumber(const char* text, std::uint64_t& out) {
    const std::string s = text;
    if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos)
        return false;
    out = std::stoull(s);
    return true;
}

// A line of the figures so far every kProgressEvery exchanges, so that a long run that is cut
// short still tells what it saw.
constexpr std::uint64_t kProgressEvery = 5000;

struct Progress {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::uint64_t next = kProgressEvery;

    void Report(const SoakFigures& f) {
        if (f.exchanges < next)
            return;
        next = (f.exchanges / kProgressEvery + 1) * kProgressEvery;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf(
            "… %llu exchanges, %llu good, %llu failed, %llu false successes, %llu wrong "
            "values, %ld kB anonymous resident, %.1f/s\n",
            static_cast<unsigned long long>(f.exchanges), static_cast<unsigned long long>(f.good),
            static_cast<unsigned long long>(f.failed),
            static_cast<unsigned long long>(f.falseSuccesses),
            static_cast<unsigned long long>(f.wrongValues), MeasureMemory().anonymousKb,
            static_cast<double>(f.exchanges) / seconds);
        std::fflush(stdout);
    }
};

// One round of every operation of one page.
// A line of its own for each page and each visit (the warm-up and the run): with the run's seed
// alone every device would replay the same first draws, and a short run would see only the few
// kinds of spoilt reply that happen to come first.
void RunPage(const SoakPage& p, const SoakLine& bus, std::uint32_t visit, std::uint64_t until,
             SoakFigures& figures, Progress& progress) {
    SoakLine line = bus;
    line.chaos.seed ^= (static_cast<std::uint32_t>(p.resource) * 2U + visit) * 0x9E3779B9U;
    PageSoak soak(p.resource, p.profile, line);
    if (!soak.Ready()) {
        std::fprintf(stderr, "chaos_soak: page %d (%s) could not start\n", p.resource,
                     p.profile.c_str());
        return;
    }
    // A page whose refresh and buttons send nothing for a few rounds in a row has stopped
    // asking its device: said, counted, and its visit ends rather than spinning for ever.
    constexpr int kSilentRounds = 3;
    int silent = 0;
    do {
        const std::uint64_t before = figures.exchanges;
        soak.RunRound(figures);
        progress.Report(figures);
        silent = figures.exchanges == before ? silent + 1 : 0;
        if (silent == kSilentRounds) {
            std::printf("page %d (%s) sent nothing in %d rounds: %s\n", p.resource,
                        p.profile.c_str(), kSilentRounds, soak.ButtonsText().c_str());
            std::fflush(stdout);
            ++figures.silentPages;
            return;
        }
    } while (figures.exchanges < until);
}

}  // namespace

int main(int argc, char** argv) {
    ::prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0);  // see Memory
    std::uint64_t target = kDefaultExchanges;
    std::uint64_t seed = 1;
    // --slow: a device whose turnaround is near the link's timeout, so that its delayed and
    // very late replies come amid the next exchanges; --echo: an adapter that echoes.
    bool slow = false;
    bool echo = false;
    std::vector<const char*> numbers;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--slow")
            slow = true;
        else if (arg == "--echo")
            echo = true;
        else
            numbers.push_back(argv[i]);
    }
    if (numbers.size() > 2 ||
        (!numbers.empty() && (!ParseNumber(numbers[0], target) || target == 0)) ||
        (numbers.size() > 1 && (!ParseNumber(numbers[1], seed) || seed > 0xFFFFFFFFULL))) {
        std::fprintf(stderr, "usage: chaos_soak [EXCHANGES] [SEED] [--slow] [--echo]\n");
        return 2;
    }

    std::vector<SoakPage> pages;
    std::set<int> seen;
    for (const TabSpec& tab : MainTabs())
        CollectPages(tab, seen, pages);
    if (pages.empty()) {
        std::fprintf(stderr, "chaos_soak: no page with a simulated device\n");
        return 2;
    }

    // Delayed replies come just after the link's timeout (the shortest, see page_soak.cpp).
    // The link tells a late reply apart only until the timeout has passed once more; a loaded
    // machine only ever makes a reply later, so just past the timeout leaves it the most room.
    // Very late replies come 2 to 5 of those timeouts late, amid the exchanges that follow.
    SoakLine line;
    line.chaos = sim::ChaosOptions{.seed = static_cast<std::uint32_t>(seed),
                                   .rate = kChaosRate,
                                   .delay = kMinReplyTimeout + std::chrono::milliseconds(10),
                                   .masterTimeout = kMinReplyTimeout};
    if (slow)
        line.turnaround = kMinReplyTimeout * 8 / 10;
    line.echo = echo;

    std::printf("chaos_soak: %zu pages, seed %llu, chaos rate %.2f, 115200 baud%s%s\n",
                pages.size(), static_cast<unsigned long long>(seed), kChaosRate,
                slow ? ", device turnaround 80 % of the timeout" : "",
                echo ? ", echoing adapter" : "");
    std::fflush(stdout);
    SoakFigures figures;
    Progress progress;
    const auto start = progress.start;
    // Warm-up: one round of every page, so that whatever is made once is made.
    for (const SoakPage& p : pages)
        RunPage(p, line, 0, 0, figures, progress);
    const Memory warm = MeasureMemory();
    const std::uint64_t warmExchanges = figures.exchanges;
    std::printf(
        "warm-up: %llu exchanges, %ld kB anonymous resident (%ld kB resident in all, "
        "%ld kB heap in use)\n",
        static_cast<unsigned long long>(warmExchanges), warm.anonymousKb, warm.residentKb,
        warm.heapKb);
    std::fflush(stdout);
    // Then the pages in turn, each with its share of what is left.
    for (std::size_t i = 0; i < pages.size() && figures.exchanges < target; ++i) {
        const std::uint64_t left = pages.size() - i;
        const std::uint64_t share = (target - figures.exchanges + left - 1) / left;
        RunPage(pages[i], line, 1, std::min(target, figures.exchanges + share), figures, progress);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const Memory after = MeasureMemory();
    const long growthKb = after.anonymousKb - warm.anonymousKb;

    std::printf("exchanges                  %llu\n",
                static_cast<unsigned long long>(figures.exchanges));
    std::printf("good                       %llu\n", static_cast<unsigned long long>(figures.good));
    std::printf("failed                     %llu\n",
                static_cast<unsigned long long>(figures.failed));
    std::printf("false successes            %llu (must be 0)\n",
                static_cast<unsigned long long>(figures.falseSuccesses));
    std::printf("wrong values shown as good %llu (must be 0; %llu not paired with a request)\n",
                static_cast<unsigned long long>(figures.wrongValues),
                static_cast<unsigned long long>(figures.unpaired));
    std::printf("pages that stopped sending %llu\n",
                static_cast<unsigned long long>(figures.silentPages));
    const std::string judged = kMemoryJudged
                                   ? "must be under " + std::to_string(kMemoryLimitKb) + " kB"
                                   : "not judged under AddressSanitizer";
    std::printf(
        "memory growth after warm-up %ld kB (%s; heap in use %+ld kB, resident in all "
        "%+ld kB)\n",
        growthKb, judged.c_str(), after.heapKb - warm.heapKb, after.residentKb - warm.residentKb);
    std::printf("exchanges per second       %.1f\n",
                static_cast<double>(figures.exchanges) / seconds);
    const bool sound = figures.falseSuccesses == 0 && figures.wrongValues == 0 &&
                       (!kMemoryJudged || growthKb < kMemoryLimitKb);
    return sound ? 0 : 1;
}
