#include "port/orn_comm.h"

#include <asm/termbits.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <thread>
#include <vector>

#include "port/port_name.h"
#include "port/tick_count.h"
#include "support/pty_pair.h"

namespace skelmar {
namespace {

using namespace std::chrono_literals;
using serial::LineSettings;
using Bytes = std::vector<std::uint8_t>;

// The terminal settings of the slave side, read through the master.
termios2 SlaveTermios(const testsupport::PtyPair& pty) {
    termios2 t{};
    ::ioctl(pty.MasterFd(), TCGETS2, &t);
    return t;
}

bool SameTermios(const termios2& a, const termios2& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && a.c_line == b.c_line && a.c_ispeed == b.c_ispeed &&
           a.c_ospeed == b.c_ospeed && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// True when some other program could open the device now, i.e. the port let it go.
bool Released(const std::string& path) {
    serial::SerialDevice other;
    return other.Open(path).ok();
}

class OrnCommOnPty : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pty.ok());
        foundBeforeOpen = SlaveTermios(pty);
        ASSERT_TRUE(port.Open(pty.SlavePath())) << port.LastError();
    }

    LineSettings Held() const {
        auto s = port.CurrentLineSettings();
        EXPECT_TRUE(s.ok()) << s.reason();
        return s.value();
    }

    bool WaitQueued(std::size_t n) {
        for (int i = 0; i < 200 && port.InQueueCount() < n; ++i)
            std::this_thread::sleep_for(5ms);
        return port.InQueueCount() == n;
    }

    testsupport::PtyPair pty;
    termios2 foundBeforeOpen{};
    TOrnComm port;
};

TEST(OrnCommOpen, AFailedOpenLeavesThePortClosedWithAReason) {
    testsupport::PtyPair pty;
    TOrnComm port;
    ASSERT_TRUE(port.Open(pty.SlavePath()));

    EXPECT_FALSE(port.Open("/dev/ttyDOESNOTEXIST"));
    EXPECT_FALSE(port.Active());
    EXPECT_NE(port.LastError().find("does not exist"), std::string::npos) << port.LastError();
    EXPECT_TRUE(Released(pty.SlavePath())) << "the first port is closed before the second";

    EXPECT_FALSE(port.Open(255));
    EXPECT_EQ(port.PortName(), PortNameForNumber(255));
    EXPECT_EQ(PortNameForNumber(1), "/dev/ttyS0");
}

TEST(OrnCommOpen, OpeningAnotherPortReleasesTheFirst) {
    testsupport::PtyPair first, second;
    TOrnComm port;
    ASSERT_TRUE(port.Open(first.SlavePath()));
    EXPECT_FALSE(Released(first.SlavePath()));
    ASSERT_TRUE(port.Open(second.SlavePath()));
    EXPECT_TRUE(port.Active());
    EXPECT_EQ(port.PortName(), second.SlavePath());
    EXPECT_TRUE(Released(first.SlavePath()));
}

TEST(OrnComm, SettersWithoutApplyOnlyStore) {
    TOrnComm closed;
    EXPECT_TRUE(closed.SetBaudRate(19200, false));
    EXPECT_TRUE(closed.SetStopBits(1, false));
    EXPECT_EQ(closed.BaudRate(), 19200);
    EXPECT_FALSE(closed.ApplyState());
    EXPECT_FALSE(closed.LastError().empty());
    EXPECT_FALSE(closed.SetBaudRate(4800, true));
}

TEST_F(OrnCommOnPty, SettingsApplyTogetherOrOneByOne) {
    const termios2 before = SlaveTermios(pty);
    EXPECT_TRUE(port.SetBaudRate(4800, false));
    EXPECT_TRUE(port.SetDataBits(7, false));
    EXPECT_TRUE(port.SetParity(2, false));
    EXPECT_TRUE(port.SetStopBits(2, false));
    EXPECT_TRUE(SameTermios(SlaveTermios(pty), before)) << "nothing applied yet";

    ASSERT_TRUE(port.ApplyState()) << port.LastError();
    EXPECT_EQ(pty.SlaveBaudRate(), 4800u);
    EXPECT_EQ(Held(), (LineSettings{4800, 7, serial::Parity::Even, serial::StopBits::Two}));

    // Live changes while open, each applied at once with the others as stored.
    struct Step {
        const char* name;
        bool (TOrnComm::*setter)(std::uint8_t, bool);
        std::uint8_t value;
        LineSettings expected;
    };
    const Step steps[] = {
        {"5 data bits",
         &TOrnComm::SetDataBits,
         5,
         {4800, 5, serial::Parity::Even, serial::StopBits::Two}},
        {"mark parity",
         &TOrnComm::SetParity,
         3,
         {4800, 5, serial::Parity::Mark, serial::StopBits::Two}},
        {"one stop bit",
         &TOrnComm::SetStopBits,
         0,
         {4800, 5, serial::Parity::Mark, serial::StopBits::One}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_TRUE((port.*s.setter)(s.value, true)) << port.LastError();
        EXPECT_EQ(Held(), s.expected);
    }
    EXPECT_TRUE(port.SetBaudRate(250000, true)) << port.LastError();
    EXPECT_EQ(pty.SlaveBaudRate(), 250000u);
}

// 1.5 stop bits do not exist on Linux: the driver's refusal of a combination.
TEST_F(OrnCommOnPty, ARefusedValueStaysStoredAndTheDeviceUnchanged) {
    ASSERT_TRUE(port.SetDataBits(7, false) && port.ApplyState());
    const LineSettings working = Held();
    const termios2 before = SlaveTermios(pty);

    EXPECT_FALSE(port.SetStopBits(1, true));
    EXPECT_NE(port.LastError().find("1.5"), std::string::npos) << port.LastError();
    EXPECT_EQ(port.StopBits(), 1);
    EXPECT_EQ(Held(), working);
    EXPECT_TRUE(SameTermios(SlaveTermios(pty), before));

    // The refused value goes out with every later change until it is itself changed.
    EXPECT_FALSE(port.SetBaudRate(19200, true));
    EXPECT_EQ(port.BaudRate(), 19200);
    EXPECT_EQ(Held(), working);
    EXPECT_TRUE(port.SetStopBits(2, true)) << port.LastError();
    EXPECT_EQ(Held(), (LineSettings{19200, 7, serial::Parity::None, serial::StopBits::Two}));
}

TEST_F(OrnCommOnPty, CodesOutsideTheirRangeAreRefused) {
    ASSERT_TRUE(port.ApplyState());
    const LineSettings working = Held();
    struct Case {
        const char* name;
        bool (*set)(TOrnComm&);
    };
    const Case cases[] = {
        {"baud 0", [](TOrnComm& p) { return p.SetBaudRate(0, true); }},
        {"negative baud", [](TOrnComm& p) { return p.SetBaudRate(-9600, true); }},
        {"9 data bits", [](TOrnComm& p) { return p.SetDataBits(9, true); }},
        {"parity 5", [](TOrnComm& p) { return p.SetParity(5, true); }},
        {"stop bits 3", [](TOrnComm& p) { return p.SetStopBits(3, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOrnComm& p = port;
        EXPECT_FALSE(c.set(p));
        EXPECT_FALSE(p.LastError().empty());
        EXPECT_EQ(Held(), working);
        // Put the one wrong value right again for the next case.
        p.SetBaudRate(9600, false);
        p.SetDataBits(8, false);
        p.SetParity(0, false);
        p.SetStopBits(0, false);
    }
}

TEST_F(OrnCommOnPty, WriteStampsTheTickAfterTheFrameWentOut) {
    const std::uint32_t before = TickCount();
    const Bytes frame = {0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A};
    ASSERT_TRUE(port.Write(frame.data(), frame.size())) << port.LastError();
    const std::uint32_t after = TickCount();
    EXPECT_EQ(pty.Receive(), frame);
    EXPECT_LE(port.LastSendTick() - before, after - before);

    port.Close();
    EXPECT_FALSE(port.Write(frame.data(), frame.size()));
    EXPECT_FALSE(port.LastError().empty());
}

TEST_F(OrnCommOnPty, ReadTakesWhatIsQueuedUpToTheCapacity) {
    std::array<std::uint8_t, 10> buffer{};
    std::size_t count = 99;
    EXPECT_FALSE(port.Read(buffer.data(), buffer.size(), count));
    EXPECT_EQ(count, 0u);

    Bytes sent(25);
    for (std::size_t i = 0; i < sent.size(); ++i)
        sent[i] = static_cast<std::uint8_t>(i * 7);
    pty.Send(sent);
    ASSERT_TRUE(WaitQueued(25));

    Bytes got;
    for (std::size_t expected : {10u, 10u, 5u}) {
        ASSERT_TRUE(port.Read(buffer.data(), buffer.size(), count));
        EXPECT_EQ(count, expected);
        got.insert(got.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count));
    }
    EXPECT_EQ(got, sent);
    EXPECT_FALSE(port.Read(buffer.data(), buffer.size(), count));
    EXPECT_EQ(count, 0u);
}

TEST_F(OrnCommOnPty, RestoreLeavesThePortAsFoundBeforeOpening) {
    // Opening put the line in raw mode (CLOCAL among others): restoring must bring back the
    // state from before, not the raw mode the terminal worked in.
    const termios2 found = foundBeforeOpen;
    const LineSettings foundSettings = Held();
    SavedPortState saved;
    ASSERT_TRUE(port.BackupPortState(saved)) << port.LastError();

    port.SetBaudRate(1200, false);
    port.SetDataBits(5, false);
    port.SetParity(1, false);
    port.SetStopBits(2, false);
    ASSERT_TRUE(port.ApplyState());
    port.SetDTR(true);  // a pseudo-terminal has no modem lines; the request is still kept
    EXPECT_TRUE(port.DTR());
    ASSERT_FALSE(SameTermios(SlaveTermios(pty), found));

    ASSERT_TRUE(port.RestorePortState(saved)) << port.LastError();
    EXPECT_EQ(Held().baudRate, foundSettings.baudRate);
    port.Close();
    EXPECT_TRUE(SameTermios(SlaveTermios(pty), found));
    EXPECT_FALSE(port.Active());
    port.Close();  // closing twice is harmless
}

TEST(OrnComm, DestroyingAnOpenPortDiscardsInputAndReleasesIt) {
    testsupport::PtyPair pty;
    {
        TOrnComm port;
        ASSERT_TRUE(port.Open(pty.SlavePath()));
        pty.Send({1, 2, 3});
        for (int i = 0; i < 200 && port.InQueueCount() < 3; ++i)
            std::this_thread::sleep_for(5ms);
        ASSERT_EQ(port.InQueueCount(), 3u);
    }
    serial::SerialDevice other;
    ASSERT_TRUE(other.Open(pty.SlavePath()).ok());
    EXPECT_EQ(other.BytesWaiting().value(), 0u);
}

TEST_F(OrnCommOnPty, LineLostTellsAQuietLineFromAHungUpOne) {
    EXPECT_FALSE(port.LineLost());
    pty.Send({0x42});
    ASSERT_TRUE(WaitQueued(1));
    EXPECT_FALSE(port.LineLost());
    std::array<std::uint8_t, 8> buffer{};
    std::size_t count = 0;
    ASSERT_TRUE(port.Read(buffer.data(), buffer.size(), count));
    EXPECT_EQ(count, 1u);

    // The other end goes away (the master's descriptor now points at /dev/null).
    const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    ASSERT_GE(nothing, 0);
    ::dup2(nothing, pty.MasterFd());
    ::close(nothing);
    EXPECT_TRUE(port.LineLost());
    EXPECT_EQ(port.LastError(), pty.SlavePath() + " was disconnected");
}

}  // namespace
}  // namespace skelmar
