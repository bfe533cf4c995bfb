// TOrnComm on Windows: ports by number through COMn (COM10 and above too), the line settings
// as the driver holds them, and an exchange with the peer. (Wine does not keep a second
// program off an open port, so that a closed port is free again is shown on Linux only.)

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "port/orn_comm.h"
#include "port/port_name.h"
#include "port/tick_count.h"
#include "support/pty_pair.h"

namespace skelmar {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

int NumberOf(const std::string& name) {
    return std::atoi(name.c_str() + 3);
}

TEST(OrnCommOpen, PortsAreNamedByNumber) {
    EXPECT_TRUE(PortsAreNumbered());
    const std::pair<int, const char*> cases[] = {
        {1, "COM1"}, {9, "COM9"}, {10, "COM10"}, {255, "COM255"}};
    for (auto [n, name] : cases)
        EXPECT_EQ(PortNameForNumber(n), name);
}

TEST(OrnCommOpen, OpensAPortAboveCom9ByNumberAndFailsOnAMissingOne) {
    testsupport::PtyPair pair;
    ASSERT_TRUE(pair.ok()) << "no COM port pair: run this through scripts/check-windows";
    const int number = NumberOf(pair.SlavePath());
    ASSERT_GE(number, 10);
    TOrnComm port;
    ASSERT_TRUE(port.Open(number)) << port.LastError();
    EXPECT_EQ(port.PortName(), pair.SlavePath());
    EXPECT_TRUE(port.Active());

    EXPECT_FALSE(port.Open(199));
    EXPECT_FALSE(port.Active());
    EXPECT_EQ(port.PortName(), "COM199");
    EXPECT_NE(port.LastError().find("does not exist"), std::string::npos) << port.LastError();
}

class OrnCommOnCom : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pair.ok()) << "no COM port pair: run this through scripts/check-windows";
        ASSERT_TRUE(port.Open(pair.SlavePath())) << port.LastError();
    }
    testsupport::PtyPair pair;
    TOrnComm port;
};

TEST_F(OrnCommOnCom, AppliedSettingsReachTheDriverAndRestoreGoesBack) {
    SavedPortState saved;
    ASSERT_TRUE(port.BackupPortState(saved));
    const auto before = port.CurrentLineSettings().value();
    EXPECT_TRUE(port.SetBaudRate(4800, false));
    EXPECT_EQ(port.CurrentLineSettings().value().baudRate, before.baudRate) << "not applied yet";
    ASSERT_TRUE(port.ApplyState()) << port.LastError();
    EXPECT_EQ(port.CurrentLineSettings().value().baudRate, 4800u);
    ASSERT_TRUE(port.SetBaudRate(57600, true)) << port.LastError();
    EXPECT_EQ(port.CurrentLineSettings().value().baudRate, 57600u);

    ASSERT_TRUE(port.RestorePortState(saved));
    EXPECT_EQ(port.CurrentLineSettings().value().baudRate, before.baudRate);
}

TEST_F(OrnCommOnCom, ExchangesBytesAndStampsTheTickAfterTheWrite) {
    const Bytes frame{0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x0D, 0x0A, 0x00, 0x11, 0x13, 0xFF};
    const std::uint32_t before = TickCount();
    ASSERT_TRUE(port.Write(frame.data(), frame.size())) << port.LastError();
    EXPECT_GE(port.LastSendTick(), before);
    EXPECT_EQ(pair.Receive(), frame);

    std::uint8_t buffer[4];
    std::size_t count = 99;
    EXPECT_FALSE(port.Read(buffer, sizeof buffer, count));
    EXPECT_EQ(count, 0u);
    pair.Send({1, 2, 3, 4, 5, 6});
    ASSERT_EQ(port.WaitReadable(1s), serial::WaitResult::Readable);
    for (int i = 0; i < 100 && port.InQueueCount() < 6; ++i)
        std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(port.Read(buffer, sizeof buffer, count));
    EXPECT_EQ(Bytes(buffer, buffer + count), (Bytes{1, 2, 3, 4}));
    ASSERT_TRUE(port.Read(buffer, sizeof buffer, count));
    EXPECT_EQ(Bytes(buffer, buffer + count), (Bytes{5, 6}));
}

}  // namespace
}  // namespace skelmar
