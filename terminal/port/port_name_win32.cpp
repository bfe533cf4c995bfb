#include "port_name.h"

namespace skelmar {

// The serial layer opens every COM name through the "\\.\" device namespace, which also
// reaches COM10 and above.
std::string PortNameForNumber(int n) {
    return "COM" + std::to_string(n);
}

bool PortsAreNumbered() {
    return true;
}

}  // namespace skelmar
