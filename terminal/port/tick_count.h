#pragma once

#include <cstdint>

namespace skelmar {

// Milliseconds on a monotonic clock, wrapping at 2^32 like a system tick count: the difference
// of two readings taken less than 49 days apart is the time between them.
std::uint32_t TickCount();

}  // namespace skelmar
