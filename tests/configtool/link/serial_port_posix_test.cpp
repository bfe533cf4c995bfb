// CSerialPort on a pseudo-terminal, where the line settings can be seen from the master side.

#include <gtest/gtest.h>

#include "link/serial_port.h"
#include "support/pty_pair.h"

namespace {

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

}  // namespace
