#pragma once

namespace skelmar {

// Asks the C library to give the display's large blocks back to the system as soon as they
// are freed. A line of received data is megabytes long and grows by reallocation; blocks the
// allocator kept for reuse would otherwise stay in the process long after the text moved on.
// Process-wide; called once by the display. Does nothing where the library decides alone.
void ReturnLargeBlocksWhenFreed();

}  // namespace skelmar
