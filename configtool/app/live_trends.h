#pragma once

// The trends of the pages the live refresh reads, and the CSV record of one of them. The
// window's one-second tick runs through Tick, which notes what the refresh filled: every page
// keeps its history whether its chart is open or not.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "page_trend.h"
#include "trend_csv.h"

class LiveTrends {
  public:
    // Runs `refresh`, the tick that refreshes `visible` if its live box is checked, and keeps
    // what it filled in that page's trend and, when the page is being recorded, in the file.
    void Tick(CDevicePage* visible, const std::function<void()>& refresh);

    // The trend of a page, nullptr before its first refresh.
    std::shared_ptr<PageTrend> TrendOf(const CDevicePage* page) const;

    // Starts the record of `page` in `path` (a new file), its header's words through `words`;
    // the reason when it cannot.
    std::string StartRecording(const CDevicePage* page, const std::string& path,
                               i18n::TextTranslator words = {});
    void StopRecording();
    struct Recording {
        bool on = false;
        std::string path;
        std::size_t rows = 0;
        std::string error;  // why it stopped on its own (a write failed)
    };
    Recording RecordingState() const;

    // What a tick saw: the page the user sees, whether it has a live refresh at all, and
    // whether its trend took a sample.
    struct TickReport {
        const CDevicePage* page = nullptr;
        bool live = false;
        bool sampled = false;
    };
    // Called on the refreshing thread after every tick (the chart follows the page shown).
    void SetTickListener(std::function<void(const TickReport&)> listener);

  private:
    void Keep(const CDevicePage& page, TrendTime time, const std::vector<RefreshField>& fields);

    mutable std::mutex mutex_;
    std::map<const CDevicePage*, std::shared_ptr<PageTrend>> trends_;
    TrendCsv csv_;
    const CDevicePage* recorded_ = nullptr;
    std::string recordPath_;
    std::string recordError_;
    std::function<void(const TickReport&)> listener_;
};
