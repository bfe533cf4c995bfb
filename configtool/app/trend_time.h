#pragma once

// Times of the live trend: milliseconds since 1970 UTC, and their local-time text.

#include <cstdint>
#include <ctime>
#include <string>

using TrendTime = std::int64_t;

inline constexpr TrendTime kTrendSecond = 1000;
inline constexpr TrendTime kTrendMinute = 60 * kTrendSecond;
inline constexpr TrendTime kTrendHour = 60 * kTrendMinute;

// The computer's clock now.
TrendTime TrendNow();

// "2026-12-15T17:24:45.123": ISO 8601 in the computer's local time, with milliseconds.
std::string IsoLocalTime(TrendTime t);
// The same text from a broken-down time and its milliseconds.
std::string IsoTimeText(const std::tm& local, int milliseconds);
// How far the computer's local time at `t` is ahead of UTC.
TrendTime LocalOffset(TrendTime t);
