#pragma once

#include <chrono>
#include <string>

namespace skelmar {

// The computer's local time of day, and the date it falls on.
struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
};

// One file per system converts to local time (localtime_r, or the Windows call).
TimeOfDay LocalTimeOfDay(std::chrono::system_clock::time_point when);

// "[09:05:03.042] ", the stamp in front of a chunk or frame and of each line of the log.
std::string TimestampText(const TimeOfDay& time);
// "2026-12-18", the date a log and a saved record carry.
std::string DateText(const TimeOfDay& time);
// "2026-12-18 09:05:03".
std::string DateTimeText(const TimeOfDay& time);

}  // namespace skelmar
