// watch: a page's live refresh again and again, one JSON line per refresh and, if asked, the
// same CSV record as the window writes.

#include <chrono>
#include <memory>
#include <thread>

#include "app/page_walk.h"
#include "app/refresh_fields.h"
#include "app/trend_csv.h"
#include "commands.h"
#include "exit_code.h"
#include "interrupt.h"
#include "json_line.h"
#include "link/link.h"
#include "pages/page_catalog.h"

namespace {

using Clock = std::chrono::steady_clock;

// The page with the link attached and its creation steps run, or nullptr with the reason told.
std::unique_ptr<CDevicePage> OpenDevicePage(int resource, CLink& link, std::ostream& err) {
    for (const PagePlace& place : DevicePagesInTabOrder()) {
        if (place.resource != resource || !place.built)
            continue;
        std::unique_ptr<CDevicePage> page = PageCatalog::Instance().Create(resource);
        page->AttachLink(&link);
        page->OnInit();
        return page;
    }
    err << "没有页面 " << resource << "（ravelto-cli pages 列出全部页面）\n";
    return nullptr;
}

// How often the wait between refreshes looks for Ctrl+C.
constexpr auto kInterruptCheck = std::chrono::milliseconds(50);

Json RowJson(TrendTime time, const std::vector<RefreshField>& fields) {
    Json values = Json::array();
    for (const RefreshField& f : fields) {
        Json value{{"label", f.label}, {"unit", f.unit}};
        if (f.text.empty())
            value["text"] = nullptr;
        else
            value["text"] = f.text;
        values.push_back(std::move(value));
    }
    return Json{{"time", IsoLocalTime(time)}, {"values", values}};
}

// Waits until `until` or Ctrl+C; false when interrupted.
bool WaitUntil(Clock::time_point until, const InterruptWatch& interrupt) {
    while (!interrupt.Requested()) {
        const Clock::time_point now = Clock::now();
        if (now >= until)
            return true;
        std::this_thread::sleep_for(std::min<Clock::duration>(until - now, kInterruptCheck));
    }
    return false;
}

}  // namespace

int RunWatch(const LineArgs& line, const WatchArgs& watch, std::ostream& out, std::ostream& err) {
    const ConnectionCheck check = CheckLineArgs(line);
    if (!check.error.empty()) {
        err << check.error << '\n';
        return ToInt(ExitCode::Usage);
    }
    CLink link;
    std::unique_ptr<CDevicePage> page = OpenDevicePage(watch.page, link, err);
    if (!page)
        return ToInt(ExitCode::Usage);
    if (page->LiveBoxId() == 0) {
        err << "页面 " << watch.page << " 没有实时刷新\n";
        return ToInt(ExitCode::Usage);
    }
    TrendCsv csv;
    if (!watch.csv.empty()) {
        const std::string error = csv.Open(watch.csv, watch.csvWords);
        if (!error.empty()) {
            err << error << '\n';
            return ToInt(ExitCode::Failed);
        }
    }
    if (!OpenLink(link, check.choice, err))
        return ToInt(ExitCode::Failed);

    const InterruptWatch interrupt;
    const auto interval = std::chrono::milliseconds(watch.intervalMs);
    Clock::time_point next = Clock::now();
    ExitCode code = ExitCode::Done;
    bool anyAnswered = false;
    bool anyRefused = false;
    bool anySent = false;
    for (int rows = 0; watch.count == 0 || rows < watch.count; ++rows) {
        if (rows > 0 && !WaitUntil(next, interrupt))
            break;
        // The next refresh is due one interval after this one began; a refresh that took
        // longer than the interval is followed at once, never by a burst.
        next = std::max(next + interval, Clock::now());
        const TrendTime time = TrendNow();
        OperationRecord record;
        const std::vector<RefreshField> fields = RunLiveRefresh(*page, &record);
        anySent = anySent || record.requests > 0;
        anyAnswered = anyAnswered || record.good > 0;
        anyRefused = anyRefused || record.refused > 0;
        out << JsonLine(RowJson(time, fields)) << std::endl;
        if (csv.IsOpen() && !csv.Append(time, fields)) {
            err << csv.Error() << '\n';
            code = ExitCode::Failed;
            break;
        }
    }
    csv.Close();
    page->AttachLink(nullptr);
    link.Close();
    // A device that never answered is told as for a read; gaps in a record that has values
    // are part of the record.
    if (code == ExitCode::Done && anySent && !anyAnswered)
        code = anyRefused ? ExitCode::DeviceRefused : ExitCode::NoReply;
    return ToInt(code);
}
