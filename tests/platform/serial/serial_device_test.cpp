#include "serial/serial_device.h"

#include <gtest/gtest.h>

#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <memory>
#include <thread>

#include "support/pty_pair.h"

namespace serial {
namespace {

using namespace std::chrono_literals;

TEST(SerialDeviceOpen, FailuresComeBackWithAReason) {
    struct Case {
        const char* path;
        const char* reasonContains;
    };
    const Case cases[] = {
        {"/dev/ttyDOESNOTEXIST", "does not exist"},
        {"/dev/null", "not a serial device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SerialDevice d;
        Status s = d.Open(c.path);
        EXPECT_FALSE(s.ok());
        EXPECT_NE(s.reason().find(c.reasonContains), std::string::npos) << s.reason();
        EXPECT_FALSE(d.IsOpen());
    }
}

TEST(SerialDeviceOpen, ABusyPortIsRefused) {
    testsupport::PtyPair pty;
    SerialDevice first, second;
    ASSERT_TRUE(first.Open(pty.SlavePath()).ok());
    Status s = second.Open(pty.SlavePath());
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.reason().find("in use"), std::string::npos) << s.reason();
    first.Close();
    EXPECT_TRUE(second.Open(pty.SlavePath()).ok());
}

TEST(SerialDevice, ConfiguresAnyRateAndReadsItBack) {
    testsupport::PtyPair pty;
    SerialDevice d;
    ASSERT_TRUE(d.Open(pty.SlavePath()).ok());
    for (std::uint32_t rate : {1200u, 9600u, 14400u, 250000u}) {
        ASSERT_TRUE(d.Configure({rate, 8, Parity::None, StopBits::One}).ok());
        EXPECT_EQ(pty.SlaveBaudRate(), rate);
    }
    LineSettings odd{19200, 7, Parity::Space, StopBits::Two};
    ASSERT_TRUE(d.Configure(odd).ok());
    EXPECT_EQ(d.CurrentSettings().value(), odd);
    EXPECT_FALSE(d.Configure({9600, 8, Parity::None, StopBits::OnePointFive}).ok());
    EXPECT_EQ(d.CurrentSettings().value(), odd);
}

TEST(SerialDevice, BytesTravelBothWays) {
    testsupport::PtyPair pty;
    SerialDevice d;
    ASSERT_TRUE(d.Open(pty.SlavePath()).ok());
    const std::vector<std::uint8_t> out{0x01, 0x03, 0x00, 0x0A, 0x0D, 0x11, 0x13, 0xFF};
    ASSERT_EQ(d.Write(out.data(), out.size(), 1000ms).value(), out.size());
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

TEST(SerialDevice, RestoreStatePutsBackWhatWasSaved) {
    testsupport::PtyPair pty;
    SerialDevice d;
    ASSERT_TRUE(d.Open(pty.SlavePath()).ok());
    ASSERT_TRUE(d.Configure({4800, 7, Parity::Odd, StopBits::Two}).ok());
    Result<SavedState> saved = d.SaveState();
    ASSERT_TRUE(saved.ok());
    ASSERT_TRUE(d.Configure({115200, 8, Parity::None, StopBits::One}).ok());
    ASSERT_TRUE(d.RestoreState(saved.value()).ok());
    EXPECT_EQ(d.CurrentSettings().value(), (LineSettings{4800, 7, Parity::Odd, StopBits::Two}));
    EXPECT_FALSE(d.RestoreState(SavedState{}).ok());
}

TEST(SerialDevice, AHungUpDeviceReportsAnErrorInsteadOfInputThatNeverComes) {
    auto pty = std::make_unique<testsupport::PtyPair>();
    SerialDevice d;
    ASSERT_TRUE(d.Open(pty->SlavePath()).ok());
    pty.reset();  // the far end is gone, as when a USB adapter is pulled
    EXPECT_EQ(d.WaitReadable(1s), WaitResult::Error);
}

TEST(SerialDevice, OperationsOnAClosedDeviceFailCleanly) {
    SerialDevice d;
    std::uint8_t b = 0;
    EXPECT_FALSE(d.Read(&b, 1).ok());
    EXPECT_FALSE(d.Write(&b, 1, 10ms).ok());
    EXPECT_FALSE(d.Configure({}).ok());
    EXPECT_FALSE(d.SetDtr(true).ok());
    EXPECT_EQ(d.WaitReadable(1ms), WaitResult::Error);
}

}  // namespace
}  // namespace serial

namespace serial {
namespace {

TEST(SerialDevice, TheStateAsFoundIsTheOneBeforeRawMode) {
    testsupport::PtyPair pty;
    termios2 before{};
    ::ioctl(pty.MasterFd(), TCGETS2, &before);
    before.c_lflag |= ICANON | ECHO;
    before.c_iflag |= ICRNL;
    ::ioctl(pty.MasterFd(), TCSETS2, &before);

    SerialDevice d;
    ASSERT_TRUE(d.Open(pty.SlavePath()).ok());
    ASSERT_TRUE(d.Configure({19200, 8, Parity::None, StopBits::Two}).ok());
    ASSERT_TRUE(d.RestoreState(d.StateAsFound()).ok());

    termios2 after{};
    ::ioctl(pty.MasterFd(), TCGETS2, &after);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_cflag, before.c_cflag);
    EXPECT_EQ(after.c_ospeed, before.c_ospeed);
}

}  // namespace
}  // namespace serial
