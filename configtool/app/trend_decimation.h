#pragma once

// Drawing a day of samples on a few hundred pixels: the samples of each pixel column are
// reduced to their lowest, highest, first and last value, so a one-sample spike still shows
// and the cost follows the width, not the history.

#include <cstddef>
#include <vector>

#include "trend_history.h"

// Which samples fall in each pixel column of a view, found once for all series.
struct TrendColumns {
    TrendTime from = 0;
    TrendTime to = 0;
    int width = 0;
    // Column k holds the samples [bounds[k], bounds[k + 1]); bounds has width + 1 entries.
    std::vector<std::size_t> bounds;
    // The nearest samples outside the view on either side (npos when none), so that lines
    // run on to the edges.
    std::size_t before = npos;
    std::size_t after = npos;

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
};

TrendColumns ColumnsOfView(const TrendHistory& history, TrendTime from, TrendTime to, int width);

// One pixel column of a series with at least one value in it.
struct TrendColumn {
    int x = 0;  // -1 and width stand for the samples just outside the view
    float low = 0;
    float high = 0;
    float first = 0;
    float last = 0;
    // A line runs from the column before: no failed read between them or inside the column
    // before, and not further apart than the join limit (a refresh that was off leaves a gap
    // too).
    bool joined = false;
};

std::vector<TrendColumn> DecimateSeries(const TrendHistory& history, const TrendColumns& columns,
                                        std::size_t series, TrendTime joinLimit);
