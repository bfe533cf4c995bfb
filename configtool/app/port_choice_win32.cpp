#include <cstdlib>

#include "port_choice.h"

std::vector<serial::PortInfo> PortsToOffer() {
    std::vector<serial::PortInfo> ports;
    for (serial::PortInfo& port : serial::ListPorts()) {
        // "COMn": the number after the first three characters, as the port box reads it.
        const int number = port.name.size() > 3 ? std::atoi(port.name.c_str() + 3) : 0;
        if (number >= 1 && number <= 30)
            ports.push_back(std::move(port));
    }
    return ports;
}
