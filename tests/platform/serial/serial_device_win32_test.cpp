// The Win32 side of the serial device: COM names, the line settings as the driver keeps them,
// and a wait that bytes and Interrupt() end also on a driver that cannot wait for input (Wine's
// serial driver on a pseudo-terminal is one).
//
// Under Wine the far end is a pseudo-terminal, which limits what can be shown here: Wine sets
// only the standard baud rates on it, Linux keeps no character size or parity on it, and Wine
// does not keep a second program off an open port. Those cases run on Linux.

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "serial/serial_device.h"
#include "support/pty_pair.h"

namespace serial {
namespace {

using namespace std::chrono_literals;

TEST(SerialDeviceOpen, FailuresComeBackWithAReason) {
    struct Case {
        const char* name;
        const char* reasonContains;
    };
    const Case cases[] = {
        {"COM199", "does not exist"},
        {"NUL", "not a serial device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SerialDevice d;
        Status s = d.Open(c.name);
        EXPECT_FALSE(s.ok());
        EXPECT_NE(s.reason().find(c.reasonContains), std::string::npos) << s.reason();
        EXPECT_FALSE(d.IsOpen());
    }
}

// The test pairs are numbered from COM11: above COM9 a port is reached only through the
// device namespace, which Open puts in front of the name, and a name already in it is kept.
TEST(SerialDeviceOpen, PortsAboveCom9OpenByNameAndByDevicePath) {
    testsupport::PtyPair pair;
    ASSERT_TRUE(pair.ok()) << "no COM port pair: run this through scripts/check-windows";
    const std::string& name = pair.SlavePath();
    ASSERT_GE(std::atoi(name.c_str() + 3), 10) << name;
    for (const std::string& form : {name, "\\\\.\\" + name}) {
        SCOPED_TRACE(form);
        SerialDevice d;
        const Status s = d.Open(form);
        EXPECT_TRUE(s.ok()) << s.reason();
        EXPECT_EQ(d.Name(), form);
    }
}

TEST(SerialDevice, ConfiguresStandardRatesAndReadsThemBack) {
    testsupport::PtyPair pair;
    SerialDevice d;
    ASSERT_TRUE(d.Open(pair.SlavePath()).ok());
    for (std::uint32_t rate : {1200u, 9600u, 57600u, 115200u}) {
        SCOPED_TRACE(rate);
        ASSERT_TRUE(d.Configure({rate, 8, Parity::None, StopBits::Two}).ok());
        EXPECT_EQ(d.CurrentSettings().value(),
                  (LineSettings{rate, 8, Parity::None, StopBits::Two}));
    }
}

TEST(SerialDevice, RestoreStatePutsBackWhatWasSaved) {
    testsupport::PtyPair pair;
    SerialDevice d;
    ASSERT_TRUE(d.Open(pair.SlavePath()).ok());
    ASSERT_TRUE(d.Configure({4800, 8, Parity::None, StopBits::Two}).ok());
    Result<SavedState> saved = d.SaveState();
    ASSERT_TRUE(saved.ok());
    ASSERT_TRUE(d.Configure({115200, 8, Parity::None, StopBits::One}).ok());
    ASSERT_TRUE(d.RestoreState(saved.value()).ok());
    EXPECT_EQ(d.CurrentSettings().value(), (LineSettings{4800, 8, Parity::None, StopBits::Two}));
    EXPECT_FALSE(d.RestoreState(SavedState{}).ok());
}

// RTS toggled by the driver while sending (RTS_CONTROL_TOGGLE): a driver either takes it or
// refuses it with a reason naming the port, and the port goes on working either way, also
// once the line settings change and the option is turned off again. (A pseudo-terminal has no
// modem lines: RTS itself cannot be set on it under Wine.)
TEST(SerialDevice, RtsDirectionIsTakenOrRefusedCleanly) {
    testsupport::PtyPair pair;
    SerialDevice d;
    ASSERT_TRUE(d.Open(pair.SlavePath()).ok());
    const Status s = d.SetRs485Direction(true);
    if (!s.ok()) {
        EXPECT_EQ(s.kind(), Failure::Rs485Unsupported);
        EXPECT_NE(s.reason().find(pair.SlavePath()), std::string::npos) << s.reason();
    }
    EXPECT_TRUE(d.IsOpen());
    ASSERT_TRUE(d.Configure({9600, 8, Parity::None, StopBits::One}).ok());
    const std::vector<std::uint8_t> out{0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A};
    ASSERT_EQ(d.Write(out.data(), out.size(), 1000ms).written(), out.size());
    EXPECT_EQ(pair.Receive(), out);
    EXPECT_TRUE(d.SetRs485Direction(false).ok());
}

TEST(SerialDevice, BytesWakeAnEndlessWait) {
    testsupport::PtyPair pair;
    SerialDevice d;
    ASSERT_TRUE(d.Open(pair.SlavePath()).ok());
    std::thread peer([&] {
        std::this_thread::sleep_for(50ms);
        pair.Send({0x42});
    });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(d.WaitReadable(-1us), WaitResult::Readable);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    peer.join();
    std::uint8_t b = 0;
    EXPECT_EQ(d.Read(&b, 1).value(), 1u);
    EXPECT_EQ(b, 0x42);
    // The next wait waits again: the byte that woke the last one is gone.
    EXPECT_EQ(d.WaitReadable(30ms), WaitResult::Timeout);
}

TEST(SerialDevice, AnInterruptBeforeTheWaitEndsItOnceAndOnlyOnce) {
    testsupport::PtyPair pair;
    SerialDevice d;
    ASSERT_TRUE(d.Open(pair.SlavePath()).ok());
    d.Interrupt();
    EXPECT_EQ(d.WaitReadable(-1us), WaitResult::Interrupted);
    EXPECT_EQ(d.WaitReadable(30ms), WaitResult::Timeout);
}

}  // namespace
}  // namespace serial
