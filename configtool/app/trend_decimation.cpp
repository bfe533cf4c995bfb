#include "trend_decimation.h"

#include <algorithm>

namespace {

// What a run of samples holds: its range, its first and last value, and where reads failed.
struct RunSummary {
    bool any = false;   // a value at all
    bool gaps = false;  // a failed read at all
    float low = 0;
    float high = 0;
    float first = 0;
    float last = 0;
    std::size_t firstIndex = 0;
    std::size_t lastIndex = 0;
    bool gapBefore = false;  // a failed read before the first value
    bool gapAfter = false;   // after the last value
    bool gapInside = false;  // between values

    void Merge(const RunSummary& b) {
        if (!b.any) {
            gapAfter = gapAfter || b.gaps;
            gapBefore = gapBefore || (!any && b.gaps);
            gaps = gaps || b.gaps;
            return;
        }
        if (!any) {
            const bool before = gaps;
            *this = b;
            gapBefore = gapBefore || before;
            gaps = gaps || before;
            return;
        }
        gapInside = gapInside || b.gapInside || gapAfter || b.gapBefore;
        gaps = gaps || b.gaps;
        low = std::min(low, b.low);
        high = std::max(high, b.high);
        last = b.last;
        lastIndex = b.lastIndex;
        gapAfter = b.gapAfter;
    }
};

// One run of stored samples, the first of them sample `base`. This is the loop a day-long
// view spends its time in: no branch per sample, four chains of comparisons side by side, and
// a failed read (NaN) falls out of every comparison by itself.
RunSummary Summarise(const float* v, std::size_t n, std::size_t base) {
    RunSummary r;
    std::size_t f = 0;
    while (f < n && IsTrendGap(v[f]))
        ++f;
    if (f == n) {
        r.gaps = n > 0;
        return r;
    }
    std::size_t l = n - 1;
    while (IsTrendGap(v[l]))
        --l;
    float lo[4] = {v[f], v[f], v[f], v[f]};
    float hi[4] = {v[f], v[f], v[f], v[f]};
    unsigned failed[4] = {0, 0, 0, 0};
    std::size_t k = f + 1;
    for (; k + 4 <= l + 1; k += 4) {
        for (std::size_t j = 0; j < 4; ++j) {
            const float x = v[k + j];
            lo[j] = x < lo[j] ? x : lo[j];
            hi[j] = x > hi[j] ? x : hi[j];
            failed[j] += x != x ? 1u : 0u;
        }
    }
    for (; k <= l; ++k) {
        const float x = v[k];
        lo[0] = x < lo[0] ? x : lo[0];
        hi[0] = x > hi[0] ? x : hi[0];
        failed[0] += x != x ? 1u : 0u;
    }
    r.any = true;
    r.low = std::min(std::min(lo[0], lo[1]), std::min(lo[2], lo[3]));
    r.high = std::max(std::max(hi[0], hi[1]), std::max(hi[2], hi[3]));
    r.first = v[f];
    r.last = v[l];
    r.firstIndex = base + f;
    r.lastIndex = base + l;
    r.gapBefore = f > 0;
    r.gapAfter = l + 1 < n;
    r.gapInside = failed[0] + failed[1] + failed[2] + failed[3] > 0;
    r.gaps = r.gapBefore || r.gapAfter || r.gapInside;
    return r;
}

// Builds the columns of a series one pixel column at a time.
class ColumnBuilder {
  public:
    ColumnBuilder(const TrendHistory& history, std::size_t series, TrendTime joinLimit)
        : history_(history), series_(series), joinLimit_(joinLimit) {}

    // The samples [first, last) of pixel column x. A failed read inside a column breaks the
    // line after it, so that even a day on a few hundred pixels shows where reads failed.
    void Add(int x, std::size_t first, std::size_t last) {
        RunSummary column;
        std::size_t i = first;
        history_.ForEachRun(series_, first, last, [&](const float* values, std::size_t count) {
            column.Merge(Summarise(values, count, i));
            i += count;
        });
        if (!column.any) {
            broken_ = broken_ || column.gaps;
            return;
        }
        const bool joined =
            !columns_.empty() && !broken_ && !column.gapBefore &&
            history_.Time(column.firstIndex) - history_.Time(lastIndex_) <= joinLimit_;
        columns_.push_back({x, column.low, column.high, column.first, column.last, joined});
        broken_ = column.gapAfter || column.gapInside;
        lastIndex_ = column.lastIndex;
    }

    std::vector<TrendColumn> Take() { return std::move(columns_); }

  private:
    const TrendHistory& history_;
    std::size_t series_;
    TrendTime joinLimit_;
    std::vector<TrendColumn> columns_;
    std::size_t lastIndex_ = 0;  // of the newest value taken
    bool broken_ = false;
};

}  // namespace

TrendColumns ColumnsOfView(const TrendHistory& history, TrendTime from, TrendTime to, int width) {
    TrendColumns columns;
    columns.from = from;
    columns.to = std::max(to, from + 1);
    columns.width = std::max(width, 1);
    const double span = static_cast<double>(columns.to - columns.from);
    columns.bounds.reserve(static_cast<std::size_t>(columns.width) + 1);
    for (int k = 0; k <= columns.width; ++k) {
        // Column k covers [from + k·span/width, from + (k+1)·span/width); the last bound
        // takes a sample at `to` in.
        const TrendTime edge = k == columns.width
                                   ? columns.to + 1
                                   : from + static_cast<TrendTime>(span * k / columns.width + 0.5);
        columns.bounds.push_back(history.LowerBound(edge));
    }
    if (columns.bounds.front() > 0)
        columns.before = columns.bounds.front() - 1;
    if (columns.bounds.back() < history.Size())
        columns.after = columns.bounds.back();
    return columns;
}

std::vector<TrendColumn> DecimateSeries(const TrendHistory& history, const TrendColumns& columns,
                                        std::size_t series, TrendTime joinLimit) {
    ColumnBuilder builder(history, series, joinLimit);
    if (columns.before != TrendColumns::npos)
        builder.Add(-1, columns.before, columns.before + 1);
    for (int k = 0; k < columns.width; ++k) {
        const std::size_t first = columns.bounds[static_cast<std::size_t>(k)];
        const std::size_t last = columns.bounds[static_cast<std::size_t>(k) + 1];
        if (first < last)
            builder.Add(k, first, last);
    }
    if (columns.after != TrendColumns::npos)
        builder.Add(columns.width, columns.after, columns.after + 1);
    return builder.Take();
}
