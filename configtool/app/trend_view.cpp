#include "trend_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "pages/local_time.h"

void TrendViewport::Follow(TrendTime newest) {
    if (following_)
        end_ = newest;
}

void TrendViewport::Resume(TrendTime newest) {
    following_ = true;
    end_ = newest;
}

void TrendViewport::Pan(TrendTime by) {
    following_ = false;
    end_ += by;
}

void TrendViewport::Zoom(double factor, TrendTime anchor) {
    following_ = false;
    const double span =
        std::clamp(static_cast<double>(span_) * factor, static_cast<double>(kShortestSpan),
                   static_cast<double>(kLongestSpan));
    // The anchor keeps its fraction of the window.
    const double at = static_cast<double>(anchor - From()) / static_cast<double>(span_);
    const auto newSpan = static_cast<TrendTime>(span);
    end_ = anchor + static_cast<TrendTime>((1.0 - at) * span);
    span_ = newSpan;
}

namespace {

// Steps of local time that read well, shortest first.
constexpr TrendTime kTimeSteps[] = {
    kTrendSecond,      2 * kTrendSecond,  5 * kTrendSecond, 10 * kTrendSecond, 15 * kTrendSecond,
    30 * kTrendSecond, kTrendMinute,      2 * kTrendMinute, 5 * kTrendMinute,  10 * kTrendMinute,
    15 * kTrendMinute, 30 * kTrendMinute, kTrendHour,       2 * kTrendHour,    3 * kTrendHour,
    6 * kTrendHour,    12 * kTrendHour,   24 * kTrendHour};

TrendTime FloorTo(TrendTime t, TrendTime step) {
    const TrendTime r = t % step;
    return r < 0 ? t - r - step : t - r;
}

std::string MarkTimeText(TrendTime t, TrendTime step) {
    const std::tm local =
        LocalTimeAt(static_cast<std::time_t>(FloorTo(t, kTrendSecond) / kTrendSecond));
    char text[32];
    if (local.tm_hour == 0 && local.tm_min == 0 && local.tm_sec == 0)
        std::snprintf(text, sizeof text, "%02d-%02d 00:00", local.tm_mon + 1, local.tm_mday);
    else if (step < kTrendMinute)
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min,
                      local.tm_sec);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour, local.tm_min);
    return text;
}

}  // namespace

std::vector<TimeMark> TimeMarks(TrendTime from, TrendTime to, int width, int minGap) {
    std::vector<TimeMark> marks;
    if (to <= from || width <= 0)
        return marks;
    const double perPixel = static_cast<double>(to - from) / width;
    TrendTime step = kTimeSteps[std::size(kTimeSteps) - 1];
    for (TrendTime s : kTimeSteps) {
        if (static_cast<double>(s) >= perPixel * std::max(minGap, 1)) {
            step = s;
            break;
        }
    }
    // Round in local time: the marks of an hour fall on the local hour, also where the zone
    // is not a whole number of hours from UTC.
    const TrendTime offset = LocalOffset(from);
    for (TrendTime local = FloorTo(from + offset, step) + step; local - offset <= to;
         local += step) {
        const TrendTime t = local - offset;
        marks.push_back({t, MarkTimeText(t, step)});
    }
    return marks;
}

ValueScale NiceScale(double low, double high, int marks) {
    if (!std::isfinite(low) || !std::isfinite(high) || low > high) {
        low = 0;
        high = 1;
    }
    if (high - low < 1e-9 * std::max(1.0, std::fabs(high))) {
        // A flat line sits in the middle of a scale around it.
        const double room = std::max(std::fabs(high) * 0.05, 0.5);
        low -= room;
        high += room;
    }
    const double rough = (high - low) / std::max(marks, 1);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power * 10;
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (m * power >= rough) {
            step = m * power;
            break;
        }
    }
    // A bound a rounding error away from a mark is on it.
    return {std::floor(low / step + 1e-9) * step, std::ceil(high / step - 1e-9) * step, step};
}

std::vector<double> ScaleMarks(const ValueScale& scale) {
    std::vector<double> marks;
    const auto count = static_cast<long>(std::lround((scale.high - scale.low) / scale.step));
    for (long i = 0; i <= count && i <= 100; ++i)
        marks.push_back(scale.low + static_cast<double>(i) * scale.step);
    return marks;
}

std::string MarkText(double value, double step) {
    // As many decimals as the step has: 2.5 needs one, 0.25 two.
    int decimals = 0;
    for (double scaled = step; decimals < 6; ++decimals, scaled *= 10) {
        if (std::fabs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled))
            break;
    }
    if (std::fabs(value) < step * 1e-6)
        value = 0;  // no "-0"
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string CursorTimeText(TrendTime t) {
    const std::string iso = IsoLocalTime(t);
    return iso.substr(iso.find('T') + 1);
}
