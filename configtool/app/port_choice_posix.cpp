/*
 * Offers the serial ports exactly as ListPorts returns them, without a filter.
 */
#include "port_choice.h"

std::vector<serial::PortInfo> PortsToOffer() {
    return serial::ListPorts();
}
