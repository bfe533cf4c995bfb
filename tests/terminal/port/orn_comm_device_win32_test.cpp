// TOrnComm against the simulated device outside this process (RAVELTO_SIM_PORT: th-display at
// address 5, 9600 baud): a request typed as bytes goes out and the device's answer comes back,
// as the terminal's user sees it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "codec/checksum.h"
#include "port/orn_comm.h"

namespace skelmar {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

TEST(OrnCommWithDevice, ARequestAtTheDeviceSpeedIsAnsweredAndAnotherSpeedIsNot) {
    const char* name = std::getenv("RAVELTO_SIM_PORT");
    ASSERT_NE(name, nullptr) << "RAVELTO_SIM_PORT names no port: run this through "
                                "scripts/check-windows";
    TOrnComm port;
    ASSERT_TRUE(port.Open(std::atoi(name + 3))) << port.LastError();
    SavedPortState saved;
    ASSERT_TRUE(port.BackupPortState(saved));
    // Read register 48, the temperature upper limit, at address 5.
    const Bytes request{0x05, 0x03, 0x00, 0x30, 0x00, 0x01, 0x85, 0x81};

    auto answer = [&](std::int32_t baud) {
        EXPECT_TRUE(port.SetBaudRate(baud, true)) << port.LastError();
        EXPECT_TRUE(port.Write(request.data(), request.size())) << port.LastError();
        Bytes got;
        const auto until = std::chrono::steady_clock::now() + 500ms;
        while (std::chrono::steady_clock::now() < until && got.size() < 7) {
            if (port.WaitReadable(20ms) != serial::WaitResult::Readable)
                continue;
            std::uint8_t buffer[64];
            std::size_t count = 0;
            if (port.Read(buffer, sizeof buffer, count))
                got.insert(got.end(), buffer, buffer + count);
        }
        return got;
    };

    const Bytes reply = answer(9600);
    ASSERT_EQ(reply.size(), 7u);
    EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 3), (Bytes{0x05, 0x03, 0x02}));
    const std::uint16_t crc = Crc16Modbus(std::span<const std::uint8_t>(reply.data(), 5));
    EXPECT_EQ(reply[5], crc & 0xFF);
    EXPECT_EQ(reply[6], crc >> 8);

    EXPECT_TRUE(answer(19200).empty()) << "a device at 9600 does not understand 19200";
    EXPECT_TRUE(port.RestorePortState(saved));
}

}  // namespace
}  // namespace skelmar
