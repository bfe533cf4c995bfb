// The POSIX side of the serial device: device paths, exclusive opening, any baud rate and
// every character format as the pseudo-terminal sees them, and the termios state found
// before raw mode.

#include <gtest/gtest.h>

#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <vector>

#include "serial/serial_device.h"
#include "support/pty_pair.h"

namespace serial {
namespace {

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

// A peer that does not read: a write larger than the line's buffers cannot finish.
TEST(SerialDeviceWrite, AWriteThatStopsShortSaysHowManyBytesTheDriverTook) {
    using namespace std::chrono_literals;
    testsupport::PtyPair pty;
    SerialDevice d;
    ASSERT_TRUE(d.Open(pty.SlavePath()).ok());
    std::vector<std::uint8_t> block(1 << 20);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<std::uint8_t>(i % 251);

    const WriteResult timedOut = d.Write(block.data(), block.size(), 200ms);
    ASSERT_FALSE(timedOut.ok());
    EXPECT_EQ(timedOut.reason(), "write timed out");
    ASSERT_GT(timedOut.written(), 0u);
    ASSERT_LT(timedOut.written(), block.size());
    // Exactly what the driver took reaches the peer, and nothing more.
    std::vector<std::uint8_t> arrived;
    for (auto got = pty.Receive(); !got.empty(); got = pty.Receive(200ms))
        arrived.insert(arrived.end(), got.begin(), got.end());
    EXPECT_EQ(arrived.size(), timedOut.written());
    EXPECT_TRUE(std::equal(arrived.begin(), arrived.end(), block.begin()));

    // A write waiting for room ends when the output is discarded, with its count.
    auto waiting =
        std::async(std::launch::async, [&] { return d.Write(block.data(), block.size(), 60s); });
    while (waiting.wait_for(50ms) != std::future_status::ready)
        ASSERT_TRUE(d.Purge(false, true).ok());
    const WriteResult discarded = waiting.get();
    EXPECT_EQ(discarded.reason(), "the output was discarded");
    EXPECT_GT(discarded.written(), 0u);
    EXPECT_LT(discarded.written(), block.size());
    // A discard with no write waiting is not meant for the next write.
    ASSERT_TRUE(d.Purge(false, true).ok());
    EXPECT_EQ(d.Write(block.data(), block.size(), 100ms).reason(), "write timed out");
}

TEST(SerialDevice, AHungUpDeviceReportsAnErrorInsteadOfInputThatNeverComes) {
    auto pty = std::make_unique<testsupport::PtyPair>();
    SerialDevice d;
    ASSERT_TRUE(d.Open(pty->SlavePath()).ok());
    pty.reset();  // the far end is gone, as when a USB adapter is pulled
    EXPECT_EQ(d.WaitReadable(std::chrono::seconds(1)), WaitResult::Error);
}

TEST(SerialDevice, APseudoTerminalHasNoModemLinesToRead) {
    testsupport::PtyPair pty;
    SerialDevice d;
    ASSERT_TRUE(d.Open(pty.SlavePath()).ok());
    const Result<ModemLines> lines = d.ModemStatus();
    EXPECT_FALSE(lines.ok());
    EXPECT_NE(lines.reason().find("modem lines"), std::string::npos) << lines.reason();
}

// A pseudo-terminal has no RS-485 mode (TIOCSRS485): RTS direction control is refused with a
// reason that names the port, and the device stays open as it was, still carrying bytes.
TEST(SerialDevice, RtsDirectionIsRefusedWhereTheDriverHasNoRs485Mode) {
    testsupport::PtyPair pty;
    SerialDevice d;
    ASSERT_TRUE(d.Open(pty.SlavePath()).ok());
    const Status s = d.SetRs485Direction(true);
    EXPECT_EQ(s.kind(), Failure::Rs485Unsupported);
    EXPECT_NE(s.reason().find(pty.SlavePath()), std::string::npos) << s.reason();
    EXPECT_NE(s.reason().find("RS-485"), std::string::npos) << s.reason();
    EXPECT_TRUE(d.IsOpen());
    EXPECT_TRUE(d.SetRs485Direction(false).ok());  // nothing to put back
    const std::uint8_t byte = 0x5A;
    ASSERT_EQ(d.Write(&byte, 1, std::chrono::seconds(1)).written(), 1u);
    ASSERT_TRUE(d.Drain().ok());
    EXPECT_EQ(pty.Receive(), std::vector<std::uint8_t>{byte});

    d.Close();
    EXPECT_EQ(d.SetRs485Direction(true).kind(), Failure::Other);  // not open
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
