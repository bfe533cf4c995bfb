#pragma once

// A broken-down local time as the clock pages take it, written the way people write dates.

#include <ctime>

inline std::tm MakeTm(int year, int month, int day, int hour, int minute, int second,
                      int weekday = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_wday = weekday;
    return t;
}
