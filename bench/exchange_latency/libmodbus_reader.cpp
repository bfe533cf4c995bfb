// The same register read by libmodbus, the standard Modbus library, on the same device: the
// figure ravelto's link is held against.

#include <modbus.h>

#include <memory>

#include "round_trip.h"

bool HaveLibmodbus() {
    return true;
}

serial::Result<RegisterRead> OpenLibmodbus(const std::string& path, std::uint32_t baudRate,
                                           std::uint8_t address, std::uint16_t reg) {
    modbus_t* raw = modbus_new_rtu(path.c_str(), static_cast<int>(baudRate), 'N', 8, 1);
    if (raw == nullptr)
        return serial::Status::Fail("libmodbus: cannot make a context for " + path);
    std::shared_ptr<modbus_t> context(raw, [](modbus_t* c) {
        modbus_close(c);
        modbus_free(c);
    });
    modbus_set_slave(raw, address);
    modbus_set_response_timeout(raw, 0, 500000);
    if (modbus_connect(raw) != 0)
        return serial::Status::Fail(std::string("libmodbus: ") + modbus_strerror(errno));
    return RegisterRead([context, reg](std::uint16_t& value) {
        return modbus_read_registers(context.get(), reg, 1, &value) == 1;
    });
}
