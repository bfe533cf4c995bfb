// libFuzzer target for the register client's checks of a reply: whatever frame comes back
// (any length up to the link's longest frame, any bytes), every register operation must
// return one of its outcomes, a refusal only with a Modbus exception code 0x01..0x7F, and never
// read or write outside its buffers.
//
// The link's exchange is replaced (register_client_fuzz_exchange.cpp) by one that hands back
// the fuzzer's bytes as the reply.
//
// Input: operation, register (two bytes), count, then the reply.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_reply.h"
#include "link/fuzz/idle_port.h"
#include "link/link.h"
#include "modbus/register_client.h"

namespace {

void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    const std::uint8_t operation = data[0];
    const auto reg = static_cast<std::uint16_t>(data[1] << 8 | data[2]);
    const auto count = static_cast<std::uint16_t>(data[3] % 126);  // 0..125, as a page asks
    SetFuzzReply(data + 4, size - 4);
    // One link for the whole run, its port open on a line nobody writes to; no thread.
    static CLink link;
    static const bool open = OpenIdlePort(link.Port());
    Require(open);
    link.SetAddress(static_cast<std::uint8_t>(reg & 0xFF));

    CRegisterClient client;
    client.SetLink(&link);
    RegisterResult result;
    switch (operation % 8) {
        case 0: {
            std::uint16_t value = 0;
            result = client.ReadReg16(reg, value);
            break;
        }
        case 1: {
            std::uint32_t value = 0;
            result = client.ReadReg32(reg, value);
            break;
        }
        case 2: {
            float value = 0;
            result = client.ReadRegFloat(reg, value);
            break;
        }
        case 3: {
            // Exactly `count` words, so that one word too many is seen.
            std::vector<std::uint16_t> values(count);
            result = client.ReadRegs(reg, count, values.data());
            break;
        }
        case 4:
            result = client.WriteReg16(reg, count);
            break;
        case 5:
            result = client.WriteReg32(reg, 0x12345678u);
            break;
        case 6: {
            std::vector<std::uint16_t> values(count, 0x55AA);
            result = client.WriteRegs(reg, count, values.data());
            break;
        }
        default: {
            std::uint16_t value = 0;
            result = client.ReadReg16Busy(reg, value);
            break;
        }
    }
    if (result.outcome == RegisterOutcome::Refused)
        Require(result.exception >= 0x01 && result.exception <= 0x7F);
    else
        Require(result.exception == 0);
    return 0;
}
