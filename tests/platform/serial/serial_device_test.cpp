// What a serial device does on every system, against the peer of a test pair.

#include "serial/serial_device.h"

#include <gtest/gtest.h>

#include <thread>

#include "support/pty_pair.h"

namespace serial {
namespace {

using namespace std::chrono_literals;

TEST(SerialDevice, BytesTravelBothWays) {
    testsupport::PtyPair pty;
    SerialDevice d;
    ASSERT_TRUE(d.Open(pty.SlavePath()).ok());
    const std::vector<std::uint8_t> out{0x01, 0x03, 0x00, 0x0A, 0x0D, 0x11, 0x13, 0xFF};
    ASSERT_EQ(d.Write(out.data(), out.size(), 1000ms).written(), out.size());
    ASSERT_TRUE(d.Drain().ok());
    EXPECT_EQ(pty.Receive(), out);  // raw: no CR/LF translation, no XON/XOFF

    std::uint8_t buf[4];
    EXPECT_EQ(d.Read(buf, sizeof buf).value(), 0u);  // nothing there: no wait
    pty.Send({1, 2, 3, 4, 5, 6});
    ASSERT_EQ(d.WaitReadable(1s), WaitResult::Readable);
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(d.BytesWaiting().value(), 6u);
    EXPECT_EQ(d.Read(buf, sizeof buf).value(), 4u);
    EXPECT_EQ(d.BytesWaiting().value(), 2u);
    ASSERT_TRUE(d.Purge(true, true).ok());
    EXPECT_EQ(d.BytesWaiting().value(), 0u);
}

TEST(SerialDevice, WaitEndsOnTimeoutAndOnInterrupt) {
    testsupport::PtyPair pty;
    SerialDevice d;
    ASSERT_TRUE(d.Open(pty.SlavePath()).ok());
    EXPECT_EQ(d.WaitReadable(10ms), WaitResult::Timeout);
    std::thread waker([&] {
        std::this_thread::sleep_for(20ms);
        d.Interrupt();
    });
    EXPECT_EQ(d.WaitReadable(-1us), WaitResult::Interrupted);
    waker.join();
}

TEST(SerialDevice, OperationsOnAClosedDeviceFailCleanly) {
    SerialDevice d;
    std::uint8_t b = 0;
    EXPECT_FALSE(d.Read(&b, 1).ok());
    EXPECT_FALSE(d.Write(&b, 1, 10ms).ok());
    EXPECT_FALSE(d.Configure({}).ok());
    EXPECT_FALSE(d.SetDtr(true).ok());
    EXPECT_FALSE(d.ModemStatus().ok());
    EXPECT_EQ(d.WaitReadable(1ms), WaitResult::Error);
}

}  // namespace
}  // namespace serial
