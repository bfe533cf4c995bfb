// The session on pseudo-terminals, with an event loop and no window: what it reports when a
// port opens, carries data, goes away and comes back.

#include "ui/serial_session.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <thread>

#include "coming_back_line.h"
#include "support/pty_pair.h"

namespace skelmar {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// Runs the event loop until the condition holds or the time is up (generous: a loaded
// machine runs the threads late).
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = 3000ms) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so one that already holds needs no event, and one
    // met during the last pass still counts even if the limit has gone by.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // Returns at once when no event is pending, so the short sleep after it keeps the loop
        // from spinning.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Everything the session reports, in order, one line each.
class SessionTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Static, because the application keeps references to argc and argv for its whole life.
        static int argc = 1;
        static char name[] = "terminal_session_test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
    }
    // Openings, failures and losses go to told_; data and finished writes have their own stores.
    // So told_ can be compared whole, and its size counts changes of the connection only.
    void SetUp() override {
        QObject::connect(&session_, &SerialSession::Opened, [this](bool reopened) {
            told_.push_back(reopened ? "reopened" : "opened");
        });
        QObject::connect(&session_, &SerialSession::OpenFailed,
                         [this](SerialSession::OpenFailure failure, const CoreText& reason) {
                             told_.push_back("failed " + std::to_string(static_cast<int>(failure)) +
                                             " " + reason.Chinese());
                         });
        QObject::connect(&session_, &SerialSession::Lost, [this](const CoreText& reason) {
            told_.push_back("lost " + reason.Chinese());
        });
        QObject::connect(&session_, &SerialSession::Received,
                         [this](const Bytes& bytes, SerialSession::Clock::time_point) {
                             // Appended, since bytes sent together may arrive in several reads;
                             // the tests wait for the total.
                             received_.insert(received_.end(), bytes.begin(), bytes.end());
                         });
        QObject::connect(&session_, &SerialSession::Written,
                         [this](const FrameOutcome& outcome) { written_.push_back(outcome); });
    }
    LineRequest Request(const std::string& port, std::int32_t baud) {
        LineRequest request;
        request.port = port;
        request.baudRate = baud;
        return request;
    }

    SerialSession session_;
    std::vector<std::string> told_;
    Bytes received_;
    std::vector<FrameOutcome> written_;
};

TEST_F(SessionTest, AnOpenPortCarriesBothWaysAndIsPutBackAsFound) {
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    // Read before opening, to compare with the rate after Close.
    const std::uint32_t found = pty.SlaveBaudRate();
    session_.Open(Request(pty.SlavePath(), 19200));
    // No event loop has run yet: Open reports its result before it returns.
    ASSERT_EQ(told_, std::vector<std::string>{"opened"});
    EXPECT_TRUE(session_.IsOpen());
    EXPECT_EQ(pty.SlaveBaudRate(), 19200u);

    pty.Send({'o', 'k'});
    ASSERT_TRUE(WaitFor([&] { return received_.size() == 2; }));
    EXPECT_EQ(received_, (Bytes{'o', 'k'}));
    session_.Write({0x01, 0x03});
    ASSERT_TRUE(WaitFor([&] { return !written_.empty(); }));
    EXPECT_EQ(written_[0].write.written, 2u);
    EXPECT_EQ(pty.Receive(), (Bytes{0x01, 0x03}));
    EXPECT_EQ(session_.Counters().receivedBytes, 2u);

    // On an open port the new rate reaches the device during the call, as the other end shows at
    // once.
    EXPECT_EQ(session_.SetBaudRate(4800), SerialSession::Change::Applied);
    EXPECT_EQ(pty.SlaveBaudRate(), 4800u);
    session_.Close();
    EXPECT_FALSE(session_.IsOpen());
    EXPECT_EQ(pty.SlaveBaudRate(), found);
    // Closed, a setting is kept for the next opening.
    EXPECT_EQ(session_.SetBaudRate(57600), SerialSession::Change::Stored);
    EXPECT_EQ(session_.Request().baudRate, 57600);
}

TEST_F(SessionTest, OpeningFailuresAreToldAndLeaveItClosed) {
    testsupport::PtyPair pty;
    session_.Open(Request("/dev/ttyDOESNOTEXIST", 9600));
    LineRequest noBaud = Request(pty.SlavePath(), 9600);
    // The rate is absent here, not zero, and the port exists, so only the missing rate can fail
    // this request. Its reason is empty, which is why the second expected line ends in a space.
    noBaud.baudRate.reset();
    session_.Open(noBaud);
    const std::vector<std::string> told = {"failed 0 /dev/ttyDOESNOTEXIST 不存在", "failed 1 "};
    EXPECT_EQ(told_, told);
    EXPECT_EQ(session_.CurrentState(), SerialSession::State::Closed);
}

TEST_F(SessionTest, ALostLineIsToldAndReopenedWhenItComesBackUnlessThatIsOff) {
    QTemporaryDir folder;
    // Both passes use the same session, so its counters add up: one loss in each gives the 2
    // errors checked at the end. told_ is cleared for every pass.
    for (const bool reconnect : {true, false}) {
        SCOPED_TRACE(reconnect ? "reconnect" : "no reconnect");
        told_.clear();
        session_.SetReconnect(reconnect);
        testing::ComingBackLine line(folder.path().toStdString());
        session_.Open(Request(line.Path(), 38400));
        ASSERT_TRUE(session_.IsOpen());

        line.Pull();
        // Two entries: "opened", then the loss.
        ASSERT_TRUE(WaitFor([&] { return told_.size() == 2; }));
        // Only the prefix is checked, so the test does not depend on the wording of the reason.
        EXPECT_EQ(told_[1].rfind("lost ", 0), 0u) << told_[1];
        EXPECT_FALSE(session_.IsOpen());
        EXPECT_EQ(session_.Looking(), reconnect);
        line.Plug();
        // With reconnecting off this wait must run out, so that pass takes the full 1.5 s; with it
        // on, the reopening has to happen within that time.
        const bool back = WaitFor([&] { return session_.IsOpen(); }, 1500ms);
        EXPECT_EQ(back, reconnect);
        if (reconnect) {
            EXPECT_EQ(told_.back(), "reopened");
            EXPECT_EQ(session_.Port().BaudRate(), 38400) << "as it was opened";
            line.Write("back");
            ASSERT_TRUE(WaitFor([&] { return received_.size() >= 4; }));
        }
        // Closes the session while the line still exists; the line is destroyed at the end of the
        // pass.
        session_.Close();
    }
    EXPECT_EQ(session_.Counters().errors, 2u) << "each loss counts";
}

}  // namespace
}  // namespace skelmar
