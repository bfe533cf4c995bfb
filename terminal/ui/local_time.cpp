#include "local_time.h"

#include <cstdio>

namespace skelmar {

std::string TimestampText(const TimeOfDay& t) {
    char text[32];
    std::snprintf(text, sizeof text, "[%02d:%02d:%02d.%03d] ", t.hour, t.minute, t.second,
                  t.millisecond);
    return text;
}

}  // namespace skelmar
