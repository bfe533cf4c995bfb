#include <malloc.h>

#include "memory_policy.h"

namespace skelmar {

void ReturnLargeBlocksWhenFreed() {
    // A fixed threshold also stops glibc from raising it after each large free, which is what
    // moves big blocks onto the heap, where freeing them returns nothing.
    static const bool done = mallopt(M_MMAP_THRESHOLD, 1 << 20) != 0;
    (void)done;
}

}  // namespace skelmar
