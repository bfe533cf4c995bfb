#include "link/serial_port.h"

#include <gtest/gtest.h>

#include <thread>

#include "support/pty_pair.h"

namespace {

using namespace std::chrono_literals;

TEST(SerialPort, OpenFailureLeavesIsOpenAsItWasAndSaysWhy) {
    CSerialPort port;
    port.SetParams("/dev/ttyDOESNOTEXIST", 8, 0, 0, 9600);
    EXPECT_FALSE(port.Open());
    EXPECT_EQ(port.IsOpen, 0);
    EXPECT_EQ(port.LastError(), "串口 /dev/ttyDOESNOTEXIST 不存在");
}

TEST(SerialPort, ReopensAtANewBaudRate) {
    testsupport::PtyPair pty;
    CSerialPort port;
    port.SetParams(pty.SlavePath(), 8, 0, 0, 2400);
    ASSERT_TRUE(port.Open());
    EXPECT_EQ(pty.SlaveBaudRate(), 2400u);
    port.Close();
    port.SetParams(pty.SlavePath(), 8, 0, 0, 115200);
    ASSERT_TRUE(port.Open());
    EXPECT_EQ(port.IsOpen, 1);
    EXPECT_EQ(pty.SlaveBaudRate(), 115200u);
}

TEST(SerialPort, RefusedSettingsCloseThePortAgain) {
    testsupport::PtyPair pty;
    CSerialPort port;
    port.SetParams(pty.SlavePath(), 8, 0, 1, 9600);  // 1.5 stop bits: refused on this system
    EXPECT_FALSE(port.Open());
    EXPECT_EQ(port.IsOpen, 0);
    CSerialPort other;  // the device is free again
    other.SetParams(pty.SlavePath(), 8, 0, 0, 9600);
    EXPECT_TRUE(other.Open());
}

TEST(SerialPort, ReadTakesOnlyWhatIsQueuedUpToMaxBytes) {
    testsupport::PtyPair pty;
    CSerialPort port;
    std::uint8_t buffer[512];
    EXPECT_EQ(port.Read(buffer, 256), 0u);  // closed
    port.SetParams(pty.SlavePath(), 8, 0, 0, 9600);
    ASSERT_TRUE(port.Open());
    EXPECT_EQ(port.Read(buffer, 256), 0u);  // nothing queued
    pty.Send(std::vector<std::uint8_t>(300, 7));
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(port.Read(buffer, 256), 256u);
    EXPECT_EQ(port.Read(buffer, 256), 44u);
}

TEST(SerialPort, CloseWakesAReaderWaitingForTheLine) {
    testsupport::PtyPair pty;
    CSerialPort port;
    port.SetParams(pty.SlavePath(), 8, 0, 0, 9600);
    ASSERT_TRUE(port.Open());
    std::thread reader([&] { port.WaitForInput(std::chrono::microseconds(-1)); });
    std::this_thread::sleep_for(20ms);
    port.Close();  // must not wait for bytes that never come
    reader.join();
    EXPECT_EQ(port.IsOpen, 0);
}

}  // namespace
