#include "trend_time.h"

#include <chrono>
#include <cstdio>

#include "pages/calendar.h"
#include "pages/local_time.h"

namespace {

// Whole seconds and the milliseconds after them, also before 1970.
std::time_t Seconds(TrendTime t) {
    return static_cast<std::time_t>(t >= 0 ? t / kTrendSecond : -((-t + 999) / kTrendSecond));
}

}  // namespace

TrendTime TrendNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string IsoTimeText(const std::tm& local, int milliseconds) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  milliseconds);
    return text;
}

std::string IsoLocalTime(TrendTime t) {
    const std::time_t seconds = Seconds(t);
    const auto milliseconds = static_cast<int>(t - static_cast<TrendTime>(seconds) * kTrendSecond);
    return IsoTimeText(LocalTimeAt(seconds), milliseconds);
}

TrendTime LocalOffset(TrendTime t) {
    const std::time_t seconds = Seconds(t);
    const std::tm local = LocalTimeAt(seconds);
    const CivilTime civil{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                          local.tm_hour,        local.tm_min,     ClampLeapSecond(local.tm_sec)};
    return (EpochSecondsFromCivil(civil) - static_cast<std::int64_t>(seconds)) * kTrendSecond;
}
