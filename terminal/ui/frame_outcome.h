#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "port/frame_write.h"

namespace skelmar {

// What became of bytes handed to the line in one write: a frame, or a piece of a file.
struct FrameOutcome {
    std::vector<std::uint8_t> frame;
    FrameWriteOutcome write;                    // how many went out, and why not all
    std::chrono::steady_clock::time_point end;  // when the last byte had left the port
    bool abandoned = false;                     // stopped on purpose while it was going out
};

}  // namespace skelmar
