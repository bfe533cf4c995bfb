// Built where libmodbus is not found: the comparison is left out.

#include "round_trip.h"

bool HaveLibmodbus() {
    return false;
}

serial::Result<RegisterRead> OpenLibmodbus(const std::string&, std::uint32_t, std::uint8_t,
                                           std::uint16_t) {
    return serial::Status::Fail("built without libmodbus");
}
