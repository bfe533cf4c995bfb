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
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(pty.SlaveBaudRate(), 115200u);
}

TEST(SerialPort, RefusedSettingsCloseThePortAgain) {
    testsupport::PtyPair pty;
    CSerialPort port;
    port.SetParams(pty.SlavePath(), 8, 0, 1, 9600);  // 1.5 stop bits: refused on this system
    EXPECT_FALSE(port.Open());
    EXPECT_FALSE(port.IsOpen());
    CSerialPort other;  // the device is free again
    other.SetParams(pty.SlavePath(), 8, 0, 0, 9600);
    EXPECT_TRUE(other.Open());
}

// A pseudo-terminal has no RS-485 mode: with RTS direction control asked for, the open fails
// with the reason naming the port, and nothing is left half-open.
TEST(SerialPort, RtsDirectionTheDriverCannotDoClosesThePortAgain) {
    testsupport::PtyPair pty;
    CSerialPort port;
    port.SetParams(pty.SlavePath(), 8, 0, 0, 9600);
    port.SetRs485Direction(true);
    EXPECT_FALSE(port.Open());
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.LastError(),
              "串口 " + pty.SlavePath() + " 不支持 RS-485 收发方向控制，请取消“RTS 控制收发方向”");
    CSerialPort other;  // the device is free again
    other.SetParams(pty.SlavePath(), 8, 0, 0, 9600);
    EXPECT_TRUE(other.Open());
    other.Close();

    port.SetRs485Direction(false);
    EXPECT_TRUE(port.Open());
    EXPECT_EQ(port.LastError(), "");
}

}  // namespace
