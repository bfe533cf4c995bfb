#pragma once

#include <ctime>

// The computer's local time now, broken down.
std::tm LocalTimeNow();
// The computer's local time at `t`, broken down.
std::tm LocalTimeAt(std::time_t t);
