// exchange_latency: how close ravelto's register reads come to what the line itself costs, the
// same reads through a raw TCP serial server on loopback, and what its open port costs the CPU
// while nothing happens. Prints figures; judges nothing.
//
//   exchange_latency [READS]     READS single-register reads per baud rate (default 200)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "idle_cpu.h"
#include "round_trip.h"

namespace {

constexpr std::size_t kDefaultReads = 200;
constexpr std::size_t kMostReads = 100000;
constexpr std::uint32_t kBaudRates[] = {9600, 115200};
constexpr std::uint32_t kIdleBaudRate = 9600;
constexpr std::chrono::seconds kIdleTime{5};
constexpr double kRatioTarget = 1.03;     // ravelto on the pseudo-terminal, at every baud rate
constexpr double kIdleCpuTarget = 1.0;    // % of one core
constexpr double kTcpRatioTarget = 1.10;  // raw TCP on loopback against the pseudo-terminal

double Milliseconds(std::chrono::nanoseconds t) {
    return static_cast<double>(t.count()) / 1e6;
}

bool ParseReads(int argc, char** argv, std::size_t& reads) {
    if (argc == 1)
        return true;
    if (argc != 2)
        return false;
    const std::string text = argv[1];
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
        text.size() > 6)
        return false;
    reads = std::stoul(text);
    return reads >= 1 && reads <= kMostReads;
}

// `target`: these are ravelto's reads on the pseudo-terminal, which the ratio target is for.
void PrintRoundTrips(const RoundTripFigures& f, bool target) {
    std::printf(
        "  %6u baud: median %7.3f ms  (fastest %.3f, slowest %.3f)  line minimum %7.3f ms"
        "  ratio %.3f",
        f.baudRate, Milliseconds(f.median), Milliseconds(f.fastest), Milliseconds(f.slowest),
        Milliseconds(f.lineMinimum),
        f.lineMinimum.count() > 0
            ? static_cast<double>(f.median.count()) / static_cast<double>(f.lineMinimum.count())
            : 0.0);
    if (target)
        std::printf("  (target <= %.2f)", kRatioTarget);
    if (f.failures > 0)
        std::printf("  %zu of %zu reads failed", f.failures, f.reads);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t reads = kDefaultReads;
    if (!ParseReads(argc, argv, reads)) {
        std::fprintf(stderr, "usage: exchange_latency [READS]  (1 to %zu, default %zu)\n",
                     kMostReads, kDefaultReads);
        return 2;
    }

    std::printf(
        "exchange_latency: %zu single-register reads (function 03) through CRegisterClient "
        "per baud rate\n",
        reads);
    std::printf(
        "  line minimum = (8 request + 7 reply characters) x 10 bits / baud + the device's "
        "turnaround + 3.5 characters of silence before the request (1.75 ms above 19200)\n");
    for (const std::uint32_t baudRate : kBaudRates) {
        const serial::Result<RoundTripFigures> figures = MeasureRoundTrips(baudRate, reads);
        if (!figures) {
            std::printf("  %6u baud: not measured: %s\n", baudRate, figures.reason().c_str());
            continue;
        }
        if (baudRate == kBaudRates[0]) {
            std::printf("  device turnaround %.3f ms\n", Milliseconds(figures.value().turnaround));
        }
        PrintRoundTrips(figures.value(), true);
        const serial::Result<RoundTripFigures> overTcp =
            MeasureRoundTrips(baudRate, reads, Reader::RaveltoOverTcp);
        if (!overTcp) {
            std::printf("  raw TCP: not measured: %s\n", overTcp.reason().c_str());
        } else {
            std::printf("  raw TCP:");
            PrintRoundTrips(overTcp.value(), false);
            if (figures.value().median.count() > 0) {
                std::printf("  raw TCP / pseudo-terminal median: %.3f  (target <= %.2f)\n",
                            static_cast<double>(overTcp.value().median.count()) /
                                static_cast<double>(figures.value().median.count()),
                            kTcpRatioTarget);
            }
        }
        if (!HaveLibmodbus())
            continue;
        const serial::Result<RoundTripFigures> theirs =
            MeasureRoundTrips(baudRate, reads, Reader::Libmodbus);
        if (!theirs) {
            std::printf("  libmodbus: not measured: %s\n", theirs.reason().c_str());
            continue;
        }
        std::printf("  libmodbus:");
        PrintRoundTrips(theirs.value(), false);
        if (theirs.value().median.count() > 0) {
            std::printf("  ravelto / libmodbus median: %.3f\n",
                        static_cast<double>(figures.value().median.count()) /
                            static_cast<double>(theirs.value().median.count()));
        }
    }

    std::printf(
        "idle CPU: port open at %u baud, line idle for %lld s, device in a child process "
        "(ravelto-sim); getrusage(RUSAGE_SELF) user+system\n",
        kIdleBaudRate, static_cast<long long>(kIdleTime.count()));
    const serial::Result<IdleCpuFigures> idle =
        MeasureIdleCpu(RAVELTO_SIM_PATH, kIdleBaudRate, kIdleTime);
    if (!idle) {
        std::printf("  not measured: %s\n", idle.reason().c_str());
    } else {
        const IdleCpuFigures& f = idle.value();
        std::printf(
            "  %.3f %% of one core  (user %.3f ms, system %.3f ms over %.3f s)  "
            "(target < %.0f %%)\n",
            f.percentOfCore, Milliseconds(f.user), Milliseconds(f.system),
            Milliseconds(f.wall) / 1000.0, kIdleCpuTarget);
    }
    return EXIT_SUCCESS;
}
