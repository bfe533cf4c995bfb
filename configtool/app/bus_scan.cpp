#include "bus_scan.h"

#include <algorithm>

#include "link/link.h"
#include "modbus/register_client.h"

namespace {

// Register 0: every device of the family has something there or refuses it by exception;
// either way it answers.
constexpr std::uint16_t kProbeRegister = 0;

}  // namespace

std::vector<std::uint8_t> ScanBus(CLink& link, int from, int to,
                                  const std::function<void(const ScanStep&)>& step,
                                  const std::atomic<bool>& stop) {
    from = std::clamp(from, 1, 255);
    to = std::clamp(to, 1, 255);
    std::vector<std::uint8_t> found;
    if (from > to || !link.IsOpen())
        return found;
    const std::uint8_t before = link.Address();
    CRegisterClient client;
    client.SetLink(&link);
    const int total = to - from + 1;
    for (int address = from; address <= to && !stop; ++address) {
        link.SetAddress(static_cast<std::uint8_t>(address));
        std::uint16_t value = 0;
        const RegisterResult result = client.ReadReg16(kProbeRegister, value);
        const bool present = result.ok() || result.outcome == RegisterOutcome::Refused;
        if (present)
            found.push_back(static_cast<std::uint8_t>(address));
        if (step)
            step({address, address - from + 1, total, present});
    }
    link.SetAddress(before);
    return found;
}
