#pragma once

#include <chrono>
#include <string>

namespace skelmar {

// The computer's local time of day.
struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// One file per system converts to local time (localtime_r, or the Windows call).
TimeOfDay LocalTimeOfDay(std::chrono::system_clock::time_point when);

// "[09:05:03.042] ", the stamp in front of a chunk or frame and of each line of the log.
std::string TimestampText(const TimeOfDay& time);

}  // namespace skelmar
