// CSerialPort on a COM port: it reopens at a new baud rate, which the driver then holds.

#include <gtest/gtest.h>

#include "link/serial_port.h"
#include "support/pty_pair.h"

namespace {

TEST(SerialPort, ReopensAtANewBaudRate) {
    testsupport::PtyPair pair;
    ASSERT_TRUE(pair.ok()) << "no COM port pair: run this through scripts/check-windows";
    CSerialPort port;
    for (std::uint32_t baud : {2400u, 115200u}) {
        SCOPED_TRACE(baud);
        port.SetParams(pair.SlavePath(), 8, 0, 0, baud);
        ASSERT_TRUE(port.Open()) << port.LastError();
        EXPECT_TRUE(port.IsOpen());
        port.Close();
        // The line keeps the speed the port was set to.
        serial::SerialDevice probe;
        ASSERT_TRUE(probe.Open(pair.SlavePath()).ok());
        EXPECT_EQ(probe.CurrentSettings().value().baudRate, baud);
    }
}

}  // namespace
