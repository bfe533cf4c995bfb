#pragma once

// Waits at least the given number of milliseconds, with sub-millisecond precision, on the
// monotonic clock. Sleeps rather than spins.
void DelayMs(double milliseconds);
