#include "local_time.h"

#include <cstdio>

namespace skelmar {

std::string TimestampText(const TimeOfDay& t) {
    char text[32];
    std::snprintf(text, sizeof text, "[%02d:%02d:%02d.%03d] ", t.hour, t.minute, t.second,
                  t.millisecond);
    return text;
}

std::string DateText(const TimeOfDay& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
    return text;
}

std::string DateTimeText(const TimeOfDay& t) {
    char text[48];
    std::snprintf(text, sizeof text, "%s %02d:%02d:%02d", DateText(t).c_str(), t.hour, t.minute,
                  t.second);
    return text;
}

}  // namespace skelmar
