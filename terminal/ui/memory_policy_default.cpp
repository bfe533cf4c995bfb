#include "memory_policy.h"

namespace skelmar {

void ReturnLargeBlocksWhenFreed() {}

}  // namespace skelmar
