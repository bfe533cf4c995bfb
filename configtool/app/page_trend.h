#pragma once

// The trend of one device page: a series for each field of its live refresh that shows a
// number, with the label and unit of its row, and the history of them all. Filled on the
// command thread, drawn on the GUI thread, hence the lock.

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "refresh_fields.h"
#include "trend_history.h"

struct TrendSeries {
    int field = 0;
    std::string heading;  // "温度(℃)"
    bool shown = true;
    int decimals = 0;  // as many as the page showed, for the cursor's values
};

class PageTrend {
  public:
    // Samples further apart than this are not joined by a line: the refresh was off between.
    static constexpr TrendTime kJoinLimit = 10 * kTrendSecond;

    explicit PageTrend(std::size_t capacity = kTrendCapacity) : history_(capacity) {}

    // One refresh: a number goes into its field's series (a new series for a field seen with a
    // number for the first time), an empty field is a gap. A field that shows text (a wind
    // direction's name) is not plotted.
    void Add(TrendTime time, const std::vector<RefreshField>& fields);

    std::vector<TrendSeries> Series() const;
    void SetShown(std::size_t series, bool shown);
    std::size_t Samples() const;
    // Runs f(history, series) under the lock, for drawing.
    template <typename F>
    auto Read(F&& f) const {
        std::lock_guard lock(mutex_);
        return f(history_, series_);
    }

  private:
    mutable std::mutex mutex_;
    TrendHistory history_;
    std::vector<TrendSeries> series_;  // in the history's order
    std::set<int> textFields_;
};
