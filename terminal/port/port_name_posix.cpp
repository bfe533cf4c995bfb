#include "port_name.h"

namespace skelmar {

std::string PortNameForNumber(int n) {
    return "/dev/ttyS" + std::to_string(n - 1);
}

bool PortsAreNumbered() {
    return false;
}

}  // namespace skelmar
