#pragma once

#include <ctime>

// The computer's local time now, broken down.
std::tm LocalTimeNow();
