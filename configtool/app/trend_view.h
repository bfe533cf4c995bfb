#pragma once

// What part of a trend is shown and how its axes are marked, without any drawing: the time
// window follows the newest sample until the user pans or zooms, the time marks fall on round
// local times, the value axis on round numbers.

#include <optional>
#include <string>
#include <vector>

#include "trend_time.h"

class TrendViewport {
  public:
    static constexpr TrendTime kDefaultSpan = 10 * kTrendMinute;
    static constexpr TrendTime kShortestSpan = 10 * kTrendSecond;
    static constexpr TrendTime kLongestSpan = 24 * kTrendHour;

    TrendTime From() const { return end_ - span_; }
    TrendTime To() const { return end_; }
    TrendTime Span() const { return span_; }
    bool Following() const { return following_; }

    // A new sample at `newest`: a following view moves on so that it ends there.
    void Follow(TrendTime newest);
    // Following again, from `newest`.
    void Resume(TrendTime newest);
    // Moves the window by `by` (earlier when negative); stops following.
    void Pan(TrendTime by);
    // Scales the span by `factor` (below 1 zooms in) keeping `anchor` where it is on the
    // screen; stops following. The span stays between 10 s and a day.
    void Zoom(double factor, TrendTime anchor);

  private:
    TrendTime span_ = kDefaultSpan;
    TrendTime end_ = 0;
    bool following_ = true;
};

struct TimeMark {
    TrendTime time = 0;
    std::string text;  // "17:24:30", "17:25", or "12-16 00:00" where a day begins
};

// Marks at a round step of local time, at least `minGap` pixels apart on `width` pixels.
std::vector<TimeMark> TimeMarks(TrendTime from, TrendTime to, int width, int minGap);

struct ValueScale {
    double low = 0;
    double high = 1;
    double step = 0.5;  // between the marks, which sit on multiples of it
};

// A scale of round numbers holding [low, high] in about `marks` steps; a flat line gets room
// around it.
ValueScale NiceScale(double low, double high, int marks);
// The marks of a scale from low to high.
std::vector<double> ScaleMarks(const ValueScale& scale);
// A mark's text with as many decimals as the step needs.
std::string MarkText(double value, double step);
// The cursor's time: "17:24:30.123".
std::string CursorTimeText(TrendTime t);
