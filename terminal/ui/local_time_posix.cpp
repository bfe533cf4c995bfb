#include <time.h>

#include "local_time.h"

namespace skelmar {

TimeOfDay LocalTimeOfDay(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    tm local{};
    ::localtime_r(&seconds, &local);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch());
    return {
        local.tm_hour,        local.tm_min,     local.tm_sec, static_cast<int>(ms.count() % 1000),
        local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace skelmar
