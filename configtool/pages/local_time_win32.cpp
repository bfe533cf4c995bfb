/*
 * Breaks times down with localtime_s in its Windows argument order, result first.
 */
#include "local_time.h"

std::tm LocalTimeNow() {
    return LocalTimeAt(std::time(nullptr));
}

std::tm LocalTimeAt(std::time_t t) {
    std::tm local{};
    localtime_s(&local, &t);
    return local;
}
