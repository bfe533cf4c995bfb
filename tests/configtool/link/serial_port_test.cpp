/*
 * Drives CSerialPort over a pseudo-terminal through a failed open, bounded reads and a close
 * during a wait. Settings are given by SetParams before Open.
 */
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
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.LastError(), "串口 /dev/ttyDOESNOTEXIST 不存在");
}

TEST(SerialPort, ReadTakesOnlyWhatIsQueuedUpToMaxBytes) {
    testsupport::PtyPair pty;
    CSerialPort port;
    std::uint8_t buffer[512];
    EXPECT_EQ(port.Read(buffer, 256), 0u);  // closed
    port.SetParams(pty.SlavePath(), 8, 0, 0, 9600);
    ASSERT_TRUE(port.Open());
    EXPECT_EQ(port.Read(buffer, 256), 0u);  // nothing queued
    // More than one read can take: 300 bytes come back as 256 and then 44, so the remainder must
    // stay queued between calls.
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
    // Nothing is sent here, so the join below returns only if Close ends the wait. The thread uses
    // port by reference and must be joined before port is destroyed.
    std::thread reader([&] { port.WaitForInput(std::chrono::microseconds(-1)); });
    std::this_thread::sleep_for(20ms);
    port.Close();  // must not wait for bytes that never come
    reader.join();
    EXPECT_FALSE(port.IsOpen());
}

}  // namespace
