#include "trend_decimation.h"

#include <algorithm>

namespace {

// Builds the columns of a series one sample run at a time.
class ColumnBuilder {
  public:
    ColumnBuilder(const TrendHistory& history, std::size_t series, TrendTime joinLimit)
        : history_(history), series_(series), joinLimit_(joinLimit) {}

    // The samples [first, last) of pixel column x.
    void Add(int x, std::size_t first, std::size_t last) {
        std::size_t i = first;
        history_.ForEachRun(series_, first, last, [&](const float* values, std::size_t count) {
            for (std::size_t k = 0; k < count; ++k, ++i)
                Take(x, i, values[k]);
        });
    }

    std::vector<TrendColumn> Take() { return std::move(columns_); }

  private:
    void Take(int x, std::size_t i, float value) {
        if (IsTrendGap(value)) {
            broken_ = true;
            return;
        }
        if (!columns_.empty() && columns_.back().x == x && !broken_) {
            TrendColumn& c = columns_.back();
            c.low = std::min(c.low, value);
            c.high = std::max(c.high, value);
            c.last = value;
        } else {
            const bool joined = !columns_.empty() && !broken_ &&
                                history_.Time(i) - history_.Time(lastIndex_) <= joinLimit_;
            columns_.push_back({x, value, value, value, value, joined});
            broken_ = false;
        }
        lastIndex_ = i;
    }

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
