#pragma once

// The receive thread cuts the bytes of the line into frames. It waits in the operating
// system for bytes (never spins), collects them in g_stagingRing, and publishes them as one
// frame after 30 ms of silence, or at once when they form the complete reply that the
// exchange in flight expects.

#include <chrono>

inline constexpr std::chrono::milliseconds kFrameSilence{30};

// Starts the thread (once; later calls do nothing).
void StartReceiveThread();
// Stops and joins it; used at exit and by tests.
void StopReceiveThread();
