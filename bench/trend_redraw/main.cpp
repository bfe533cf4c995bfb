// A page's trend holding a day of twenty series at one sample a second, as the window keeps
// it: what that history takes in memory, and how long one more sample takes to be added and
// the chart redrawn, for the views a technician uses (the newest ten minutes, the whole day
// followed, the whole day paused) on a chart of ordinary and of full-screen width. Prints
// the median, 95th percentile and worst of 200 rounds each, on the clock and in this thread's
// CPU time (the figure that does not depend on what else the machine runs). Asserts nothing.
//
//   trend_redraw

#include <QApplication>
#include <QImage>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/page_trend.h"
#include "app/trend_decimation.h"
#include "trend_plot.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSeries = 20;
constexpr int kRounds = 200;

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

// One refresh of a page with twenty values that wander, now and then a spike, and a failed
// read about once in five hundred.
class Device {
  public:
    std::vector<RefreshField> Refresh() {
        std::vector<RefreshField> fields;
        for (int s = 0; s < kSeries; ++s) {
            level_[static_cast<std::size_t>(s)] += noise_(random_);
            double v = level_[static_cast<std::size_t>(s)] + 10.0 * s;
            if (spike_(random_) == 0)
                v += 50;
            char text[32];
            std::snprintf(text, sizeof text, "%.1f", v);
            const bool failed = spike_(random_) < 2;
            fields.push_back({1000 + s, "值" + std::to_string(s), "℃", failed ? "" : text});
        }
        return fields;
    }

  private:
    std::mt19937 random_{7};
    std::normal_distribution<double> noise_{0.0, 0.05};
    std::uniform_int_distribution<int> spike_{0, 999};
    std::vector<double> level_ = std::vector<double>(kSeries, 0.0);
};

// The CPU time of this thread: what the work costs, whatever else the machine runs.
double ThreadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Figures {
    double median = 0;
    double p95 = 0;
    double worst = 0;
    double cpuMedian = 0;
    double cpuP95 = 0;
};

Figures Measure(PageTrend& trend, TrendPlot& plot, Device& device, TrendTime& now) {
    QImage image(plot.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> ms;
    std::vector<double> cpu;
    for (int i = 0; i < kRounds; ++i) {
        const std::vector<RefreshField> fields = device.Refresh();
        now += kTrendSecond;
        const Clock::time_point start = Clock::now();
        const double cpuStart = ThreadCpuMs();
        trend.Add(now, fields);
        plot.NewSample();
        plot.render(&image);
        cpu.push_back(ThreadCpuMs() - cpuStart);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    return {ms[ms.size() / 2], ms[ms.size() * 95 / 100], ms.back(), cpu[cpu.size() / 2],
            cpu[cpu.size() * 95 / 100]};
}

// The reduction alone: the whole day of every series to `width` columns.
double DecimateDay(const PageTrend& trend, int width) {
    const Clock::time_point start = Clock::now();
    std::size_t columns = 0;
    trend.Read([&](const TrendHistory& h, const std::vector<TrendSeries>& series) {
        const TrendColumns view = ColumnsOfView(h, h.Time(0), h.Time(h.Size() - 1), width);
        for (std::size_t s = 0; s < series.size(); ++s)
            columns += DecimateSeries(h, view, s, PageTrend::kJoinLimit).size();
    });
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return columns > 0 ? ms : 0;
}

void Wheel(TrendPlot& plot, int steps) {
    const QPointF at(plot.width() - 14, plot.height() / 2.0);
    QWheelEvent event(at, at, QPoint(), QPoint(0, 120 * steps), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&plot, &event);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const long before = ResidentKiB();
    auto trend = std::make_shared<PageTrend>();
    Device device;
    TrendTime now = TrendNow() - static_cast<TrendTime>(kTrendCapacity) * kTrendSecond;
    for (std::size_t i = 0; i < kTrendCapacity; ++i) {
        now += kTrendSecond;
        trend->Add(now, device.Refresh());
    }
    const long after = ResidentKiB();
    const std::size_t held = trend->Read(
        [](const TrendHistory& h, const std::vector<TrendSeries>&) { return h.MemoryBytes(); });
    std::printf(
        "history: %zu samples x %d series, %.1f MB held by the ring, process grew by "
        "%.1f MB (target: under 40 MB)\n",
        trend->Samples(), kSeries, static_cast<double>(held) / (1024.0 * 1024.0),
        static_cast<double>(after - before) / 1024.0);

    for (const int width : {900, 1900})
        std::printf("the day of %d series reduced to %d columns: %.2f ms\n", kSeries, width,
                    DecimateDay(*trend, width));
    std::printf("one sample added and the chart redrawn, ms (target: under 5 ms)\n");
    std::printf("%-34s %8s %8s %8s %9s %8s\n", "view", "median", "p95", "worst", "cpu med",
                "cpu p95");
    for (const int width : {900, 1900}) {
        TrendPlot plot;
        plot.resize(width, 300);
        plot.SetTrend(trend);
        const auto report = [&](const char* view) {
            const Figures f = Measure(*trend, plot, device, now);
            std::printf("%-34s %8.2f %8.2f %8.2f %9.2f %8.2f\n",
                        (std::string(view) + ", " + std::to_string(width) + " px").c_str(),
                        f.median, f.p95, f.worst, f.cpuMedian, f.cpuP95);
        };
        report("newest 10 min, following");
        Wheel(plot, -40);  // out to the whole day
        plot.Resume();
        report("whole day, following");
        Wheel(plot, 1);
        Wheel(plot, -1);
        report("whole day, paused");
    }
    return 0;
}
