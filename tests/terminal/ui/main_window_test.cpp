/*
 * Drives the terminal's main window through its controls and click handlers and checks three
 * results: the bytes that reach the far end of a pseudo-terminal, the text and colours in the
 * display, and the messages meant for the user. The fixture gives each test a fresh settings
 * folder, a window, a line and a list of collected messages. Sending and receiving go on while the
 * event loop runs, so most tests act, wait for a condition with a time limit, and then compare.
 * Tests of remembered state close the window, which saves its settings, and build a second one on
 * the same folder. Where a test needs a stuck send, the line must be filled before the window
 * opens it.
 */
#include "ui/main_window.h"
#include "window_controls.h"

#include <gtest/gtest.h>

#include "coming_back_line.h"
#include "display_pieces.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include "project_version.h"
#include "qt_app.h"
#include "settings/settings_store.h"
#include "support/pty_pair.h"
#include "ui/check_dialog.h"
#include "ui/help_text.h"
#include "ui/port_combo.h"
#include "ui/quick_send_panel.h"
#include "ui/receive_options_bar.h"
#include "ui/status_bar.h"
#include "ui/terminal_view.h"

namespace skelmar {
namespace {

using testing::Ui;

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// One window with its own settings folder; messages are collected instead of shown.
class MainWindowTest : public ::testing::Test {
  protected:
    // The order matters: Qt objects need the application first, and the settings folder must be in
    // place before the window is built, because a new window takes its state from it.
    void SetUp() override {
        testing::EnsureApp();
        settings_ = std::make_unique<testing::TemporarySettings>();
        window_ = NewWindow();
    }
    // The window goes first, while its settings folder, the line and the message list its hook
    // writes to still exist. The folder goes last.
    void TearDown() override {
        window_.reset();
        // Stays -1 unless StuffTheLine ran, so tests that never filled the line have nothing to
        // close here.
        if (filler_ >= 0)
            ::close(filler_);
        settings_.reset();
    }

    // Can be called again within a test to stand for the next run of the program: the second
    // window shares the settings folder and reports into the same messages_. The hook holds a
    // pointer to the fixture, so a window must not outlive it; windows held in a test's own
    // variables are gone before TearDown.
    std::unique_ptr<TForm1> NewWindow() {
        auto w = std::make_unique<TForm1>();
        w->messageHook = [this](const QString& text) { messages_.push_back(text); };
        return w;
    }

    // Checks "冗余校验" on the shown window and picks CRC16 with no terminator in its dialog.
    void ChooseCrc16WithoutTerminator() {
        // The hook must be in place before the click, since the click is what brings up the
        // dialog. It then plays the user: it picks the type, empties the terminator and presses
        // OK. The box has to be unchecked when this helper is called, because a click on a checked
        // box would clear it. The hook stays installed afterwards and would answer a later dialog
        // the same way.
        window_->checkDialogHook = [](TForm3& dialog) {
            dialog.ComboBox_CheckType->setCurrentIndex(kCheckCrc16);
            dialog.Edit_Final->clear();
            dialog.Button_SetCheck->click();
        };
        window_->show();
        Ui(*window_).CheckBox_Check->click();
    }

    // Opens the slave end of the pair, while the test plays the device on the master end. The open
    // button is a toggle, so the port must be closed beforehand. A failed ASSERT leaves just this
    // helper, not the calling test. Baud rate and other line settings have to be chosen before the
    // call if the port is to open with them.
    void OpenOnPty() {
        ASSERT_TRUE(pty_.ok());
        Ui(*window_).ComboBox_Port->SetPortName(QString::fromStdString(pty_.SlavePath()));
        window_->Button_OpenCloseClick();
        // The last collected message is added to the failure text, since it carries the window's
        // own reason for not opening.
        ASSERT_TRUE(window_->PortOpen())
            << (messages_.empty() ? "" : messages_.back().toStdString());
    }

    // Replaces the whole send area. Backslash escapes such as \CR are plain characters here and
    // are turned into bytes when the frame is built.
    void Type(const QString& text) { Ui(*window_).Memo_Send->setPlainText(text); }

    // Presses "发送" once the frame before has gone, and gives what reached the line.
    Bytes SendNow() {
        // A click while a frame is still going out would not start this one. The send button is
        // disabled for that time, so its state tells when the line is free for the next frame.
        EXPECT_TRUE(testing::WaitFor([&] { return Ui(*window_).Button_Send->isEnabled(); }));
        window_->Button_SendClick();
        return pty_.Receive();
    }

    // A peer that has stopped reading: the line's buffers are filled up to the last byte
    // before the window opens the port, and then a little room is made. Gives the bytes
    // that stand in the line before anything the window sends.
    std::size_t StuffTheLine() {
        // A second descriptor on the slave end writes in the same direction as the window will, so
        // its bytes stand in front of the window's. O_NONBLOCK makes a full line return an error
        // instead of hanging the test, and O_NOCTTY keeps the line from becoming the controlling
        // terminal. The descriptor stays open because LineHasRoom polls it later.
        filler_ = ::open(pty_.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        EXPECT_GE(filler_, 0);
        const std::vector<std::uint8_t> chunk(4096, 0xEE);
        std::size_t stuffed = 0;
        // The kernel moves data between its buffers in the background: full means no progress
        // for a while.
        for (auto quietSince = std::chrono::steady_clock::now();
             std::chrono::steady_clock::now() - quietSince < 200ms;) {
            // May accept less than the chunk, so the real count is added up. Every success
            // restarts the 200 ms of quiet; a full line gives -1 and the loop tries again after 5
            // ms.
            const ssize_t n = ::write(filler_, chunk.data(), chunk.size());
            if (n > 0) {
                stuffed += static_cast<std::size_t>(n);
                quietSince = std::chrono::steady_clock::now();
            } else {
                std::this_thread::sleep_for(5ms);
            }
        }
        // Taking 512 bytes out at the master end lets the window's send begin and then stick
        // partway, which is what the partial-send tests need. If 8192 filler bytes had been
        // accepted, 512 are read here and 7680 are returned as still standing in the line.
        std::uint8_t room[512];
        EXPECT_EQ(::read(pty_.MasterFd(), room, sizeof room), static_cast<ssize_t>(sizeof room));
        return stuffed - sizeof room;
    }

    // Whether the line takes more: the room StuffTheLine made, once the kernel has freed it,
    // until a sender fills it.
    bool LineHasRoom() const {
        // A timeout of 0 makes this a look at the present state, not a wait. The answer covers the
        // whole line, whoever filled it, so it also shows when the window's sender has used up the
        // room.
        pollfd p{filler_, POLLOUT, 0};
        return ::poll(&p, 1, 0) == 1;
    }

    // A frame of the whole send buffer in HEX: 00 01 02 ... FA 00 01 ...
    static QString LongHexFrame() {
        // The pattern repeats after 251 bytes, a prime, so it does not line up with blocks of 256
        // or 4096 bytes, and a lost, doubled or swapped block shows up as a wrong value. For 4096
        // bytes the last index is 4095, and 4095 % 251 = 79, so the frame ends in 4F.
        QString frame;
        for (std::size_t i = 0; i < kFrameBufferSize; ++i)
            frame += QString("%1 ").arg(i % 251, 2, 16, QChar('0'));
        return frame;
    }

    // The display as (text, colour) pieces; "|" marks a line break.
    std::vector<std::pair<std::string, DisplayColour>> Shown() const {
        // Neighbouring text of one colour comes back as one piece even when it arrived in several
        // chunks, so the tests count changes of colour and line breaks, not receptions.
        return DisplayPieces(Ui(*window_).RichEdit_Show->Document());
    }
    // The plain text from the first position to the end, with "\n" for a line break and no
    // colours.
    std::string ShownText() const {
        const DisplayDocument& d = Ui(*window_).RichEdit_Show->Document();
        return d.Text({}, d.End());
    }
    bool ShownContains(const std::string& text) const {
        return ShownText().find(text) != std::string::npos;
    }

    std::unique_ptr<testing::TemporarySettings> settings_;
    testsupport::PtyPair pty_;
    std::unique_ptr<TForm1> window_;
    std::vector<QString> messages_;
    // -1 means no filler descriptor is open.
    int filler_ = -1;
};

// Pins what a user without saved settings gets. An unchecked check box goes together with default
// CheckSettings, so both are compared.
TEST_F(MainWindowTest, FirstRunDefaults) {
    TForm1& w = *window_;
    EXPECT_EQ(Ui(w).ComboBox_BaudRate->currentText(), "9600");
    EXPECT_EQ(Ui(w).ComboBox_DataBits->currentText(), "8");
    EXPECT_EQ(Ui(w).ComboBox_Parity->currentText(), "N 无");
    EXPECT_EQ(Ui(w).ComboBox_StopBits->currentText(), "1");
    EXPECT_TRUE(Ui(w).SpeedButton_InputAsc->isChecked());
    EXPECT_TRUE(Ui(w).SpeedButton_ShowAsc->isChecked());
    EXPECT_TRUE(Ui(w).CheckBox_IgnoreSpace->isChecked());
    EXPECT_TRUE(Ui(w).CheckBox_NewLine->isChecked());
    EXPECT_TRUE(Ui(w).CheckBox_ShowTime->isChecked());
    EXPECT_FALSE(Ui(w).CheckBox_Check->isChecked());
    EXPECT_EQ(Ui(w).CheckBox_Check->text(), "无冗余校验");
    EXPECT_FALSE(Ui(w).CheckBox_DTR->isChecked());
    EXPECT_FALSE(Ui(w).CheckBox_RTS->isChecked());
    EXPECT_TRUE(Ui(w).CheckBox_Return->isChecked());
    EXPECT_EQ(w.Checks(), CheckSettings{});
    EXPECT_EQ(Ui(w).Button_OpenClose->text(), "打开串口");
    EXPECT_GE(w.minimumWidth(), 550);
    EXPECT_GE(w.minimumHeight(), 299);
    EXPECT_LE(w.minimumWidth(), 1024);  // fits a 1024 x 768 screen
    EXPECT_LE(w.minimumHeight(), 768);
}

// A first run opens at a size that shows every quick-send slot; the place and size the window
// was left at, and the height of its send area, come back in the next run.
TEST_F(MainWindowTest, TheWindowShowsEveryQuickSendSlotAndComesBackWhereItWasLeft) {
    TForm1& w = *window_;
    Ui(w).MenuItem_QuickPanel->setChecked(true);
    w.show();
    QCoreApplication::processEvents();
    // The slots sit in a scroll area. A scroll bar whose maximum is 0 has nothing to scroll to,
    // which means that all rows fit into the height the window chose for itself.
    const auto* rows = Ui(w).Panel_QuickSend->findChild<QScrollArea*>();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->verticalScrollBar()->maximum(), 0) << "no slot is hidden below the others";
    EXPECT_FALSE(
        Ui(w).Panel_QuickSend->Buttons_Send[kQuickSendCount - 1]->visibleRegion().isEmpty());

    // All four values are changed by different amounts, so a swapped or forgotten one cannot pass
    // by chance.
    w.setGeometry(w.x() + 10, w.y() + 20, w.width() + 30, w.height() - 50);
    // The splitter's handle takes part of the height, so the lower part ends up a little smaller
    // than asked for. That is why the sizes are read back afterwards and just the upper one is
    // held to 120.
    Ui(w).Splitter1->setSizes({120, Ui(w).Splitter1->height() - 120});
    // Layout and resize work is done when events are processed. Reading the geometry before that
    // could record values which are not the ones saved on closing.
    QCoreApplication::processEvents();
    const QRect left = w.geometry();
    const QList<int> sizes = Ui(w).Splitter1->sizes();
    ASSERT_EQ(sizes.front(), 120);
    w.close();
    std::unique_ptr<TForm1> again = NewWindow();
    again->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(again->geometry(), left);
    EXPECT_EQ(Ui(*again).Splitter1->sizes(), sizes);
}

// The title and the help name the version skelmar --version prints, and where it runs.
TEST_F(MainWindowTest, TheTitleAndTheHelpNameTheProgramsVersion) {
    const QString version = QString::fromUtf8(project::Version());
    EXPECT_EQ(window_->windowTitle(), "Skelmar " + version);
    EXPECT_TRUE(HelpText().startsWith("Skelmar 工业控制串口调试工具\n    版本：" + version +
                                      "  运行于 Linux、Windows\n"))
        << HelpText().left(80).toStdString();
}

// Sets the controls to values that differ from the first-run defaults, so a setting that was not
// saved or not loaded shows as a difference. The whole settings struct is compared first, and then
// some controls, since the struct could agree while a control was not updated.
TEST_F(MainWindowTest, SettingsRoundTripRestoresEveryControl) {
    TForm1& w = *window_;
    Ui(w).ComboBox_Port->SetPortName("/dev/ttyUSB7");
    Ui(w).ComboBox_BaudRate->setCurrentText("250000");  // typed, not in the list
    Ui(w).ComboBox_DataBits->setCurrentIndex(2);
    Ui(w).ComboBox_Parity->setCurrentIndex(3);
    Ui(w).ComboBox_StopBits->setCurrentIndex(2);
    Ui(w).SpeedButton_InputHex->setChecked(true);
    Ui(w).SpeedButton_ShowHex->setChecked(true);
    Ui(w).CheckBox_IgnoreSpace->setChecked(false);
    Ui(w).CheckBox_NewLine->setChecked(false);
    Ui(w).CheckBox_ShowTime->setChecked(false);
    Ui(w).CheckBox_DTR->setChecked(true);
    Ui(w).CheckBox_RTS->setChecked(true);
    Ui(w).CheckBox_Return->setChecked(false);
    w.checkDialogHook = [](TForm3& dialog) {
        dialog.ComboBox_CheckType->setCurrentIndex(kCheckCrc16);
        dialog.SpinEdit_Start->setValue(2);
        // The terminator is saved as the text typed here, not as the bytes it stands for, so the
        // same text is expected back.
        dialog.Edit_Final->setText("\\CR \\LF");
        dialog.Button_SetCheck->click();
    };
    w.show();
    Ui(w).CheckBox_Check->click();
    // Taken before closing, as the reference for what the next window must report.
    const TerminalSettings before = w.CurrentSettings();
    w.close();

    std::unique_ptr<TForm1> again = NewWindow();
    EXPECT_EQ(again->CurrentSettings(), before);
    EXPECT_EQ(Ui(*again).ComboBox_Port->PortName(), "/dev/ttyUSB7");
    EXPECT_EQ(Ui(*again).ComboBox_BaudRate->currentText(), "250000");
    EXPECT_TRUE(Ui(*again).SpeedButton_InputHex->isChecked());
    EXPECT_FALSE(Ui(*again).SpeedButton_InputAsc->isChecked());
    EXPECT_TRUE(Ui(*again).CheckBox_Check->isChecked());
    EXPECT_EQ(Ui(*again).CheckBox_Check->text(), "ModbusRTU");
    EXPECT_EQ(again->Checks().Final, "\\CR \\LF");
    EXPECT_FALSE(Ui(*again).CheckBox_Return->isChecked());
}

// The dialog's choice counts only when it is confirmed. Here LRC is picked and the dialog then
// rejected: the box springs back, its label shows no check, and the stored settings stay at their
// defaults.
TEST_F(MainWindowTest, CheckDialogLeftWithoutOkUnchecksTheBox) {
    TForm1& w = *window_;
    w.checkDialogHook = [](TForm3& dialog) {
        dialog.ComboBox_CheckType->setCurrentIndex(kCheckLrc);
        dialog.reject();
    };
    w.show();
    Ui(w).CheckBox_Check->click();
    EXPECT_FALSE(Ui(w).CheckBox_Check->isChecked());
    EXPECT_EQ(Ui(w).CheckBox_Check->text(), "无冗余校验");
    EXPECT_EQ(w.Checks(), CheckSettings{});
}

// A full exchange: the request gets its checksum, the reply is timed from the send, and both
// appear in their colours. The CRC16 of 01 03 00 00 00 01 is 0x0A84 and goes out low byte first,
// as 84 0A.
TEST_F(MainWindowTest, SendsHexWithCrc16AndShowsTheExchange) {
    OpenOnPty();
    TForm1& w = *window_;
    ChooseCrc16WithoutTerminator();
    Ui(w).SpeedButton_InputHex->setChecked(true);
    Ui(w).SpeedButton_ShowHex->setChecked(true);
    Type("01 03 00 00\n00 01");  // two lines join without a break
    w.Button_SendClick();
    EXPECT_EQ(pty_.Receive(), (Bytes{0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A}));

    // Gives the interval a known lower bound. The check below allows 29 ms, one less than slept,
    // for the whole milliseconds the display shows.
    std::this_thread::sleep_for(30ms);
    pty_.Send({0x01, 0x03, 0x02, 0x00, 0x0A});
    ASSERT_TRUE(testing::WaitFor([&] { return ShownContains("0A "); }));
    // Later chunks continue the reply's line, without a second interval.
    pty_.Send({0x99});
    ASSERT_TRUE(testing::WaitFor([&] { return ShownContains("99 "); }));

    const auto shown = Shown();
    // The six pieces are: line break, sent frame, line break, interval note, line break, reply.
    // The tests below index into this order, so an extra note or break would shift it; the size is
    // asserted first.
    ASSERT_EQ(shown.size(), 6u) << ShownText();
    EXPECT_EQ(shown[1], std::pair(std::string("01 03 00 00 00 01 84 0A "), DisplayColour::Sent));
    EXPECT_EQ(shown[3].second, DisplayColour::Note);
    const std::string interval = shown[3].first;
    ASSERT_EQ(interval.front(), '(');
    ASSERT_EQ(interval.substr(interval.size() - 4), " ms)");
    // For "(31 ms)" the text from index 1 is "31 ms)", and stoi stops at the space and gives 31.
    const int ms = std::stoi(interval.substr(1));
    EXPECT_GE(ms, 29);
    EXPECT_LT(ms, 1000);
    EXPECT_EQ(shown[5], std::pair(std::string("01 03 02 00 0A 99 "), DisplayColour::Received));
    EXPECT_TRUE(messages_.empty());
}

// Escapes work in both directions: the typed \CR goes out as 0x0D and is echoed by name, and a
// received 0x01 is shown as \SOH. Names get their own colour, so a real control byte can be told
// from the same letters in the data. With the interval off, the reply follows after a single line
// break.
TEST_F(MainWindowTest, AsciiEchoAndReceptionUseTheEscapeColours) {
    OpenOnPty();
    TForm1& w = *window_;
    Ui(w).CheckBox_ShowTime->setChecked(false);
    Type("A\\CR");
    w.Button_SendClick();
    EXPECT_EQ(pty_.Receive(), (Bytes{'A', 0x0D}));
    pty_.Send({'B', 0x01});
    ASSERT_TRUE(testing::WaitFor([&] { return ShownContains("\\SOH"); }));
    using C = DisplayColour;
    const std::vector<std::pair<std::string, DisplayColour>> expected = {
        {"|", C::Black}, {"A", C::Sent},     {"\\CR", C::SentEscape},
        {"|", C::Black}, {"B", C::Received}, {"\\SOH", C::ReceivedEscape}};
    EXPECT_EQ(Shown(), expected);
}

TEST_F(MainWindowTest, PauseDropsDataForTheDisplayOnly) {
    OpenOnPty();
    TForm1& w = *window_;
    Ui(w).SpeedButton_ShowHex->setChecked(true);
    Type("x");
    w.Button_SendClick();
    pty_.Receive();
    Ui(w).SpeedButton_Pause->setChecked(true);
    pty_.Send({0x11, 0x22});
    // The bytes are taken from the port and dropped.
    ASSERT_TRUE(testing::WaitFor([&] { return w.Port().InQueueCount() == 0; }));
    // A condition that never holds makes WaitFor run the event loop for the full time. An empty
    // port queue shows that the bytes were taken, and these 50 ms let the window finish with them
    // while the pause is still on. The same idiom stands below wherever a test just lets time
    // pass.
    testing::WaitFor([] { return false; }, 50ms);
    Ui(w).SpeedButton_Pause->setChecked(false);
    pty_.Send({0x33});
    ASSERT_TRUE(testing::WaitFor([&] { return ShownContains("33 "); }));
    EXPECT_FALSE(ShownContains("11 "));
    // The first chunk shown after the send still gets the interval and a new line.
    const auto shown = Shown();
    ASSERT_GE(shown.size(), 5u);
    // Counted from the end: the last piece is the data, before it a line break, and before that
    // the interval note. The dropped bytes must not have used up the interval that belongs to the
    // first reply shown.
    EXPECT_EQ(shown[shown.size() - 3].second, DisplayColour::Note);
    EXPECT_EQ(shown.back(), std::pair(std::string("33 "), DisplayColour::Received));
}

// With line breaks off the interval note still separates the two directions, so the line reads
// like "AA (3 ms)BB ". A document without a break counts as one line.
TEST_F(MainWindowTest, WithoutLineBreaksEverythingRunsOnOneLine) {
    OpenOnPty();
    TForm1& w = *window_;
    Ui(w).CheckBox_NewLine->setChecked(false);
    Ui(w).SpeedButton_ShowHex->setChecked(true);
    Ui(w).SpeedButton_InputHex->setChecked(true);
    Type("AA");
    w.Button_SendClick();
    pty_.Receive();
    pty_.Send({0xBB});
    ASSERT_TRUE(testing::WaitFor([&] { return ShownContains("BB "); }));
    EXPECT_EQ(Ui(*window_).RichEdit_Show->Document().LineCount(), 1u);
    EXPECT_EQ(ShownText().substr(0, 3), "AA ");
    EXPECT_NE(ShownText().find(" ms)BB "), std::string::npos) << ShownText();
}

// A closed port is no reason for a message box. The frame is still built and echoed after a note,
// which other tests use to fill the display without opening a line.
TEST_F(MainWindowTest, SendingWhileClosedShowsTheNoteAndTheFrame) {
    TForm1& w = *window_;
    Type("hi");
    w.Button_SendClick();
    using C = DisplayColour;
    const std::vector<std::pair<std::string, DisplayColour>> expected = {
        {"|", C::Black}, {"(串口未打开)", C::Note}, {"|", C::Black}, {"hi", C::Sent}};
    EXPECT_EQ(Shown(), expected);
    EXPECT_TRUE(messages_.empty());
}

// HEX input needs two digits a byte, and "123" leaves one over. The input is refused before
// anything goes to the line or the display, so the echo never shows a frame that was not built.
TEST_F(MainWindowTest, InputErrorsAreShownAndNothingIsSent) {
    OpenOnPty();
    TForm1& w = *window_;
    Ui(w).SpeedButton_InputHex->setChecked(true);
    Type("123");
    w.Button_SendClick();
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], "HEX输入长度错误");
    EXPECT_TRUE(pty_.Receive(100ms).empty());
    EXPECT_EQ(ShownText(), "");
}

TEST_F(MainWindowTest, RefusedLiveChangeKeepsThePortWorking) {
    OpenOnPty();
    TForm1& w = *window_;
    Ui(w).ComboBox_BaudRate->setCurrentText("4800");
    // The handlers are called directly, as the button and the list would call them, with the port
    // already open.
    w.Button_UseBaudRateClick();
    EXPECT_EQ(pty_.SlaveBaudRate(), 4800u);
    // Linux has no 1.5 stop bits: the driver refuses.
    Ui(w).ComboBox_StopBits->setCurrentIndex(1);
    w.ComboBox_StopBitsChange();
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], "不支持的参数组合,修改失败");
    EXPECT_EQ(Ui(w).ComboBox_StopBits->currentText(), "1.5");  // the list keeps the choice
    EXPECT_TRUE(w.PortOpen());
    EXPECT_EQ(pty_.SlaveBaudRate(), 4800u);
    // Sends once more after the refusal, since an open port alone would not show that the line
    // still carries data.
    Type("ok");
    w.Button_SendClick();
    EXPECT_EQ(pty_.Receive(), (Bytes{'o', 'k'}));
}

// CPU time of the whole process (every thread), in seconds.
double ProcessCpuSeconds() {
    // User and system time are added: 1 s and 250000 µs count as 1.25 s. The result is a running
    // total, so callers take the difference of two readings.
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the window's event loop, waiting for events as the application would, for a while.
void RunEventLoopFor(std::chrono::milliseconds time) {
    // exec sleeps until there is an event, so the CPU time measured around it comes from the
    // window's work and not from the waiting itself.
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST_F(MainWindowTest, APulledCableClosesThePortAndSaysSo) {
    // A line of its own whose other end the test can take away, like a pulled cable.
    int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    // A new slave cannot be opened until grantpt and unlockpt have been called on its master, so
    // both come before the window opens the port.
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    // Another process may soon be given the same /dev/pts number, which a reconnecting window
    // would rightly open again; coming back is the next test's business.
    Ui(*window_).MenuItem_Reconnect->setChecked(false);
    Ui(*window_).ComboBox_Port->SetPortName(QString::fromLocal8Bit(::ptsname(master)));
    window_->Button_OpenCloseClick();
    ASSERT_TRUE(window_->PortOpen());
    ASSERT_EQ(::write(master, "ok", 2), 2);
    ASSERT_TRUE(testing::WaitFor([&] { return ShownContains("ok"); }));

    ::close(master);
    // The hang-up is not handled before the loop below runs. The measured second therefore covers
    // noticing it, closing the port and the time after. A watcher that kept firing on the dead
    // line would use close to a full second of CPU.
    const double cpuBefore = ProcessCpuSeconds();
    RunEventLoopFor(1000ms);
    const double cpu = ProcessCpuSeconds() - cpuBefore;

    EXPECT_LT(cpu, 0.25) << "a hung-up line must not keep the program busy";
    EXPECT_FALSE(window_->PortOpen());
    EXPECT_EQ(Ui(*window_).Button_OpenClose->text(), "打开串口");
    EXPECT_TRUE(Ui(*window_).ComboBox_Port->isEnabled());
    ASSERT_EQ(messages_.size(), 1u);
    // The first line says what happened and the text after it gives the reason, so the two parts
    // are checked apart.
    EXPECT_TRUE(messages_[0].startsWith("串口已断开\n")) << messages_[0].toStdString();
    EXPECT_TRUE(messages_[0].contains("已断开（")) << messages_[0].toStdString();
    EXPECT_TRUE(ShownContains("(串口已断开)"));
}

using testing::ComingBackLine;

TEST_F(MainWindowTest, ALostPortIsReopenedWhenItComesBackUnlessThatIsOff) {
    // Both rounds use the same window, so each starts by clearing the display and the messages.
    // Otherwise "one" from the first round would satisfy the wait in the second.
    for (const bool reconnect : {true, false}) {
        SCOPED_TRACE(reconnect ? "reconnect" : "no reconnect");
        TForm1& w = *window_;
        w.Button_ClearClick();
        messages_.clear();
        Ui(w).MenuItem_Reconnect->setChecked(reconnect);
        ComingBackLine line(settings_->Folder().toStdString());
        Ui(w).ComboBox_Port->SetPortName(QString::fromStdString(line.Path()));
        Ui(w).ComboBox_BaudRate->setCurrentText("19200");
        w.Button_OpenCloseClick();
        ASSERT_TRUE(w.PortOpen());
        line.Write("one");
        ASSERT_TRUE(testing::WaitFor([&] { return ShownContains("one"); }));

        line.Pull();
        ASSERT_TRUE(testing::WaitFor([&] { return !w.PortOpen(); }));
        RunEventLoopFor(400ms);  // looked for meanwhile, and not there
        EXPECT_FALSE(w.PortOpen());
        line.Plug();
        // With reconnecting off this wait is expected to run out: the full 1500 ms pass with the
        // line back in place and the port still closed.
        const bool back = testing::WaitFor([&] { return w.PortOpen(); }, 1500ms);
        EXPECT_EQ(back, reconnect);
        if (!reconnect)
            continue;
        // Reopening has to bring the chosen line settings along, not the ones a fresh device
        // starts with.
        EXPECT_EQ(w.Port().BaudRate(), 19200);
        EXPECT_EQ(Ui(w).Button_OpenClose->text(), "关闭串口");
        line.Write("two");
        ASSERT_TRUE(testing::WaitFor([&] { return ShownContains("two"); }));
        EXPECT_NE(ShownText().find("one\n(串口已断开)\n(串口已重新打开)\ntwo"), std::string::npos)
            << ShownText();
        ASSERT_EQ(messages_.size(), 1u);  // the loss is told; the return only in the display
        // The button toggles, so the port must be closed before the next round clicks it to open.
        // In the round without reconnecting the port is closed already.
        w.Button_OpenCloseClick();
    }
}

TEST_F(MainWindowTest, ALongSendLeavesTheWindowLiveAndAFailureSaysWhatWentOut) {
    TForm1& w = *window_;
    const std::size_t stuffed = StuffTheLine();
    // At 10 bits a byte, 4096 bytes take about 4.3 s at 9600 baud but 0.36 s at 115200. The rate
    // is raised before opening, so that giving up on the frame fits into the 5 s allowed for the
    // failure message.
    Ui(w).ComboBox_BaudRate->setCurrentText("115200");
    OpenOnPty();
    Ui(w).CheckBox_ShowTime->setChecked(false);
    Ui(w).SpeedButton_InputHex->setChecked(true);
    Type(LongHexFrame());
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);

    w.Button_SendClick();
    EXPECT_FALSE(Ui(w).Button_Send->isEnabled()) << "one frame at a time";
    // Twenty ticks of a 10 ms timer need about 200 ms of running event loop. If the send blocked
    // the window, the ticker would stand still. The frame must still be undecided after that time,
    // so no message is expected yet.
    ASSERT_TRUE(testing::WaitFor([&] { return ticks >= 20; }, 1000ms))
        << "the event loop turns while the frame is in flight";
    EXPECT_TRUE(messages_.empty());
    ASSERT_TRUE(testing::WaitFor([&] { return !messages_.empty(); }, 5000ms));
    EXPECT_TRUE(Ui(w).Button_Send->isEnabled());

    // What the peer reads after the filler is what the window says went out.
    Bytes arrived;
    // Reads until nothing comes for 200 ms. What arrives is the filler followed by the part of the
    // frame that went out: with 7680 filler bytes and 8192 in all, 512 bytes of the frame were
    // sent.
    for (Bytes got = pty_.Receive(); !got.empty(); got = pty_.Receive(200ms))
        arrived.insert(arrived.end(), got.begin(), got.end());
    ASSERT_GT(arrived.size(), stuffed);
    const std::size_t sent = arrived.size() - stuffed;
    ASSERT_LT(sent, kFrameBufferSize);
    for (std::size_t i = 0; i < sent; ++i)
        ASSERT_EQ(arrived[stuffed + i], i % 251) << i;
    EXPECT_EQ(messages_[0].toStdString(),
              "发送失败\n已发出 " + std::to_string(sent) +
                  " 字节，共 4096 字节（发送超时：对方没有接收数据（流控或对方停止读取））");
    // The echo lists the bytes that went out, not the frame that was asked for. It is compared
    // with what really arrived, so the display, the message and the line must agree on the number.
    EXPECT_EQ(ShownText(), "\n" + HexDisplayText(std::span(arrived).subspan(stuffed)) +
                               " (未发完 " + std::to_string(sent) + "/4096 字节)")
        << "a line break, the pairs that went out, and how many of how many";
}

// Covers the send queue: the order is kept, the length is limited, and nothing is lost or doubled
// once the peer reads again. The frame in flight does not count towards the limit, so 16 more are
// accepted and the next one is refused.
TEST_F(MainWindowTest, QuickSendsDuringASendGoOutAfterItInOrderUpToTheQueuesLength) {
    TForm1& w = *window_;
    const std::size_t stuffed = StuffTheLine();
    OpenOnPty();
    Ui(w).CheckBox_ShowTime->setChecked(false);
    const auto quick = [](const char* hex) {
        TypedFrame frame;
        frame.text = hex;
        frame.hexMode = true;
        return frame;
    };
    Ui(w).Panel_QuickSend->SetFrame(0, quick("A1"));
    Ui(w).Panel_QuickSend->SetFrame(1, quick("B2 B2"));
    Ui(w).SpeedButton_InputHex->setChecked(true);
    Type(LongHexFrame());
    w.Button_SendClick();
    ASSERT_FALSE(Ui(w).Button_Send->isEnabled()) << "the long frame waits for the line";

    // Pressed while it is going out: kept, in the order pressed, as many as the queue holds.
    w.SendQuick(1);
    // Starts at 1 because slot 1 already took the first place. With a length of 16 this adds 15
    // frames of A1, and the queue is full.
    for (std::size_t i = 1; i < kSendQueueLength; ++i)
        w.SendQuick(0);
    EXPECT_TRUE(messages_.empty());
    w.SendQuick(1);  // one too many
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].toStdString(), "发送队列已满（最多 16 帧），请稍后再试");

    // The peer reads again: the long frame, then the queued ones.
    const std::size_t expected = stuffed + kFrameBufferSize + 2 + (kSendQueueLength - 1);
    Bytes arrived;
    ASSERT_TRUE(testing::WaitFor(
        [&] {
            // The condition collects as it goes. Reading in short turns lets the event loop run
            // between them, and the window needs that to start each queued frame.
            const Bytes got = pty_.Receive(10ms, 5ms);
            arrived.insert(arrived.end(), got.begin(), got.end());
            return arrived.size() >= expected;
        },
        10000ms))
        << arrived.size() << " of " << expected;
    ASSERT_TRUE(testing::WaitFor([&] { return Ui(w).Button_Send->isEnabled(); }));
    EXPECT_TRUE(pty_.Receive(100ms).empty()) << "nothing twice, nothing more";
    ASSERT_EQ(arrived.size(), expected);
    for (std::size_t i = 0; i < kFrameBufferSize; ++i)
        ASSERT_EQ(arrived[stuffed + i], i % 251) << i;
    const Bytes queued(arrived.begin() + static_cast<std::ptrdiff_t>(stuffed + kFrameBufferSize),
                       arrived.end());
    Bytes inOrder = {0xB2, 0xB2};
    inOrder.insert(inOrder.end(), kSendQueueLength - 1, 0xA1);
    // Comparing the whole remainder at once checks the order, the number of frames and that no
    // frame was mixed into another.
    EXPECT_EQ(queued, inOrder);
    // Each echoed on its line after the long frame.
    EXPECT_NE(ShownText().find("4E 4F \nB2 B2 \nA1 \nA1 "), std::string::npos);
    EXPECT_EQ(messages_.size(), 1u);
    EXPECT_EQ(w.Counters().sentFrames, 1 + kSendQueueLength);
}

// Closing drops the queue. Slot 0 is sent twice and counts as two waiting frames, so the note
// names 2. It must be the last thing in the display: what became of the long frame is told before
// it.
TEST_F(MainWindowTest, FramesWaitingWhenThePortClosesAreToldNotSent) {
    TForm1& w = *window_;
    StuffTheLine();
    OpenOnPty();
    TypedFrame quick;
    quick.text = "C3";
    quick.hexMode = true;
    Ui(w).Panel_QuickSend->SetFrame(0, quick);
    Ui(w).SpeedButton_InputHex->setChecked(true);
    Type(LongHexFrame());
    w.Button_SendClick();
    w.SendQuick(0);
    w.SendQuick(0);
    w.Button_OpenCloseClick();  // "关闭串口" with the long frame stuck and two waiting
    ASSERT_FALSE(w.PortOpen());
    testing::WaitFor([] { return false; }, 100ms);  // nothing goes later either
    EXPECT_TRUE(ShownText().ends_with("\n(排队的 2 帧未发出)")) << ShownText();
    EXPECT_LE(w.Counters().sentFrames, 1u) << "at most the part of the long frame went out";
}

// When a port is closed in the middle of a send, the echo is written at the close, after anything
// received meanwhile. The test takes the display text apart to see that the stamps rise and that
// the number of bytes agrees in the echo, the note and the message.
TEST_F(MainWindowTest, ClosingDuringASendTellsWhatWentOutInTimeOrder) {
    TForm1& w = *window_;
    StuffTheLine();
    ASSERT_TRUE(testing::WaitFor([&] { return LineHasRoom(); })) << "the kernel frees it soon";
    Ui(w).ComboBox_BaudRate->setCurrentText("115200");
    OpenOnPty();
    Ui(w).CheckBox_ShowTime->setChecked(false);
    Ui(w).CheckBox_Timestamps->setChecked(true);
    Ui(w).SpeedButton_InputHex->setChecked(true);
    Type(LongHexFrame());
    w.Button_SendClick();
    ASSERT_FALSE(Ui(w).Button_Send->isEnabled());
    // The device talks while the frame is stuck in the line.
    pty_.Send({'h', 'i'});
    ASSERT_TRUE(testing::WaitFor([&] { return ShownContains("hi"); }));
    // On a busy machine the sender may not have written yet: nothing would have gone out.
    ASSERT_TRUE(testing::WaitFor([&] { return !LineHasRoom(); }));
    w.Button_OpenCloseClick();  // "关闭串口" in the middle of the send
    ASSERT_FALSE(w.PortOpen());
    testing::WaitFor([] { return false; }, 100ms);  // a late word from the sender changes nothing

    const std::string shown = ShownText();
    // Finds the line break before the first stamped line after "hi", which is the echo of the long
    // frame.
    const std::size_t echo = shown.find("\n[", shown.find("hi"));
    ASSERT_NE(echo, std::string::npos) << shown;
    // Stamps in the order of the display: the reply that came during the send stands first.
    EXPECT_LE(shown.substr(0, 14), shown.substr(echo + 1, 14)) << shown;
    // A stamp such as "[10:00:00.123]" has 14 characters. From the line break at echo, the stamp
    // starts at echo + 1 and the pairs at echo + 16, after one space. They end where " (" begins.
    const std::string sentPairs = shown.substr(echo + 16, shown.find(" (") - echo - 16);
    // Each byte shows as two digits and a space, so "00 01 02 " has 9 characters and stands for 3
    // bytes.
    const std::size_t written = sentPairs.size() / 3;
    ASSERT_GT(written, 0u) << shown;
    EXPECT_LT(written, kFrameBufferSize);
    EXPECT_EQ(shown.substr(echo + 16 + sentPairs.size()),
              " (未发完 " + std::to_string(written) + "/4096 字节)");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].toStdString(),
              "发送失败\n已发出 " + std::to_string(written) + " 字节，共 4096 字节（串口已关闭）");
    EXPECT_TRUE(Ui(w).Button_Send->isEnabled());
}

// The frame is repeated by the timer as a whole, checksum included, and a second click on the box
// ends it.
TEST_F(MainWindowTest, PeriodicSendRepeatsTheFrameWithItsChecksumUntilStopped) {
    OpenOnPty();
    TForm1& w = *window_;
    ChooseCrc16WithoutTerminator();
    Ui(w).SpeedButton_InputHex->setChecked(true);
    Type("01 03 00 00 00 01");
    Ui(w).SpinEdit_Period->setValue(40);
    Ui(w).CheckBox_Periodic->click();
    const Bytes frame = {0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A};
    Bytes arrived;
    testing::WaitFor([&] {
        const Bytes got = pty_.Receive(10ms, 5ms);
        arrived.insert(arrived.end(), got.begin(), got.end());
        // Four repetitions of 8 bytes, 32 in all, show that the timer goes on after the first
        // shots.
        return arrived.size() >= 4 * frame.size();
    });
    Ui(w).CheckBox_Periodic->click();  // stop
    testing::WaitFor([] { return false; }, 100ms);
    // Discards frames that were already under way when the box was cleared. The silence checked
    // below is 150 ms, more than three periods of 40 ms, so a timer still running would be
    // noticed.
    pty_.Receive(50ms);
    ASSERT_GE(arrived.size(), 4 * frame.size());
    // An incomplete frame at the end is left out: with 35 bytes the offsets 0, 8, 16 and 24 are
    // compared, and the loop stops at 32.
    for (std::size_t i = 0; i + frame.size() <= arrived.size(); i += frame.size())
        EXPECT_EQ(Bytes(arrived.begin() + static_cast<std::ptrdiff_t>(i),
                        arrived.begin() + static_cast<std::ptrdiff_t>(i + frame.size())),
                  frame);
    EXPECT_TRUE(pty_.Receive(150ms).empty()) << "nothing after stopping";
    EXPECT_TRUE(messages_.empty());
}

// The display limit is chosen in the menu, applies at once and is remembered; a limit from
// the settings file that the menu does not offer is kept, with no item checked.
TEST_F(MainWindowTest, TheDisplayLimitIsChosenInTheMenuAndRemembered) {
    // Gathers the megabytes of all checked items, so that two checked at once or none at all would
    // show as well as a wrong one.
    const auto checkedLimits = [](const TForm1& w) {
        std::vector<int> checked;
        for (const QAction* action : Ui(w).MenuItems_DisplayLimit) {
            if (action->isChecked())
                checked.push_back(action->data().toInt());
        }
        return checked;
    };
    TForm1& w = *window_;
    EXPECT_EQ(checkedLimits(w), std::vector<int>{16});
    // The menu and the settings count in megabytes and the document in bytes: 16 << 20 is
    // 16777216.
    EXPECT_EQ(Ui(w).RichEdit_Show->Document().Limit(), std::size_t{16} << 20);

    const std::vector<QAction*> limits = Ui(w).MenuItems_DisplayLimit;
    const auto offered = std::find_if(limits.begin(), limits.end(), [](const QAction* action) {
        return action->text() == "64 MB";
    });
    ASSERT_NE(offered, limits.end());
    (*offered)->trigger();
    EXPECT_EQ(checkedLimits(w), std::vector<int>{64});
    EXPECT_EQ(Ui(w).RichEdit_Show->Document().Limit(), std::size_t{64} << 20);
    w.close();
    // The new window is built before the old one is destroyed, so it reads what close() has just
    // saved. From here on w refers to a window that is gone; the rest of the test goes through
    // window_.
    window_ = NewWindow();
    EXPECT_EQ(checkedLimits(*window_), std::vector<int>{64});
    EXPECT_EQ(window_->CurrentSettings().DisplayLimitMB, 64);

    TerminalSettings typedInFile = window_->CurrentSettings();
    typedInFile.DisplayLimitMB = 32;
    // The old window is removed before the settings are written by hand, so it cannot save its own
    // limit over them.
    window_.reset();
    SaveSettings(*OpenSettingsStore(), typedInFile);
    window_ = NewWindow();
    EXPECT_TRUE(checkedLimits(*window_).empty());
    EXPECT_EQ(Ui(*window_).RichEdit_Show->Document().Limit(), std::size_t{32} << 20);
    EXPECT_EQ(window_->CurrentSettings().DisplayLimitMB, 32);
}

// The same two characters take two bytes each in GBK and three each in UTF-8, so the bytes on the
// line tell which encoding was used.
TEST_F(MainWindowTest, TypedTextGoesOutInGbkUnlessUtf8IsChosen) {
    OpenOnPty();
    TForm1& w = *window_;
    Type("温度?");
    w.Button_SendClick();
    EXPECT_EQ(pty_.Receive(), (Bytes{0xCE, 0xC2, 0xB6, 0xC8, '?'}));
    ASSERT_TRUE(testing::WaitFor([&] { return Ui(w).Button_Send->isEnabled(); }));
    Ui(w).MenuItem_Utf8->trigger();
    w.Button_SendClick();
    EXPECT_EQ(pty_.Receive(), (Bytes{0xE6, 0xB8, 0xA9, 0xE5, 0xBA, 0xA6, '?'}));
    Ui(w).MenuItem_Gbk->trigger();
    Type("😀");
    w.Button_SendClick();
    // A character GBK cannot express stops the whole frame. Nothing goes out, not even a
    // replacement character.
    EXPECT_TRUE(pty_.Receive(100ms).empty());
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], "输入的文字含有无法用 GBK 编码的字符");
}

TEST_F(MainWindowTest, HistoryTimestampsAndTheLogAreKeptAsAsked) {
    TForm1& w = *window_;
    const QString logPath = settings_->Folder() + "/session.txt";
    // Stands in for the file dialog and answers with a path in the test's own folder.
    w.saveFileHook = [&](const QString&, const QString&, const QString&) { return logPath; };
    Ui(w).MenuItem_Log->trigger();
    ASSERT_TRUE(Ui(w).MenuItem_Log->isChecked());
    EXPECT_EQ(Ui(w).StatusBar_Traffic->Label_Log->text(), "记录到 session.txt");
    EXPECT_FALSE(Ui(w).StatusBar_Traffic->Label_Log->isHidden());
    Ui(w).CheckBox_Timestamps->setChecked(true);
    for (const char* frame : {"one", "two"}) {
        Type(frame);
        w.Button_SendClick();
    }
    // Unsent text, to see that walking through the history does not lose it: two steps up reach
    // "one", and two steps down pass "two" and return to this draft.
    Type("typing");
    auto press = [&](Qt::Key key) {
        // The event is delivered straight to the send area, so the test does not depend on the
        // window being shown or having the focus.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(Ui(w).Memo_Send, &event);
    };
    press(Qt::Key_Up);
    EXPECT_EQ(Ui(w).Memo_Send->toPlainText(), "two");
    press(Qt::Key_Up);
    EXPECT_EQ(Ui(w).Memo_Send->toPlainText(), "one");
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(Ui(w).Memo_Send->toPlainText(), "typing");
    Ui(w).MenuItem_Log->trigger();  // stops the log
    EXPECT_FALSE(Ui(w).MenuItem_Log->isChecked());
    EXPECT_TRUE(Ui(w).StatusBar_Traffic->Label_Log->isHidden());

    // The sent frames carry a stamp in the display and in the log, one per line.
    const std::string shown = ShownText();
    EXPECT_NE(shown.find("] one"), std::string::npos) << shown;
    QFile file(logPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(logged.startsWith("=== 20")) << "the date first, no empty line";
    const QStringList lines = logged.split("\r\n", Qt::SkipEmptyParts);
    // One header line and two lines for each of the two sends: the note that the port is closed,
    // then the frame. The first frame is therefore at index 2.
    ASSERT_EQ(lines.size(), 5) << lines.join("|").toStdString();
    EXPECT_TRUE(lines[2].startsWith("[") && lines[2].endsWith("] one")) << lines[2].toStdString();
    EXPECT_EQ(lines[2].count('['), 1) << "stamped once: " << lines[2].toStdString();

    // The history and the options come back in the next run.
    w.close();
    std::unique_ptr<TForm1> again = NewWindow();
    EXPECT_TRUE(Ui(*again).CheckBox_Timestamps->isChecked());
    Ui(*again).Memo_Send->clear();
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(Ui(*again).Memo_Send, &up);
    EXPECT_EQ(Ui(*again).Memo_Send->toPlainText(), "two");
}

// Lines are put together from the bytes, not from the chunks they arrive in. The chunks here break
// inside a sentence and inside a two-byte character, and the display must come out as if
// everything had arrived at once.
TEST_F(MainWindowTest, LineDisplayShowsNmeaAndGbkLinesAndIsRemembered) {
    TForm1& w = *window_;
    Ui(w).Bar_ReceiveOptions->CheckBox_LineDisplay->setChecked(true);
    Ui(w).MenuItem_ReceiveGbk->trigger();
    OpenOnPty();
    pty_.Send({'$', 'G', 'P', 'G', 'G', 'A', ',', '1', '\r', '\n', '$', 'G', 'P'});
    ASSERT_TRUE(testing::WaitFor([&] { return ShownContains("$GP"); }));
    pty_.Send({'R', 'M', 'C', '\r', '\n', 0xCE, 0xC2});
    ASSERT_TRUE(testing::WaitFor([&] { return ShownContains("温"); }));
    pty_.Send({0xB6});
    // Gives the window time to take in the lone first byte of the character, so that its second
    // half really comes in a later chunk.
    testing::WaitFor([] { return false; }, 30ms);
    pty_.Send({0xC8, '\r', '\n'});
    ASSERT_TRUE(testing::WaitFor([&] { return ShownContains("度\\CR\\LF"); }));
    EXPECT_EQ(ShownText(), "$GPGGA,1\\CR\\LF\n$GPRMC\\CR\\LF\n温度\\CR\\LF");

    w.close();
    std::unique_ptr<TForm1> again = NewWindow();
    EXPECT_TRUE(Ui(*again).Bar_ReceiveOptions->CheckBox_LineDisplay->isChecked());
    EXPECT_TRUE(Ui(*again).MenuItem_ReceiveGbk->isChecked());
    EXPECT_EQ(again->CurrentSettings().ReceiveEncoding, "GBK");
}

// A history entry keeps how a frame was sent, not just its text. Without the HEX mode and the
// checksum, a recalled frame would look the same and put different bytes on the line.
TEST_F(MainWindowTest, HistoryRecallsAFrameWithItsModeChecksumAndTerminator) {
    OpenOnPty();
    TForm1& w = *window_;
    ChooseCrc16WithoutTerminator();
    Ui(w).SpeedButton_InputHex->setChecked(true);
    Type("01 03 00 00 00 02");
    w.Button_SendClick();
    const Bytes modbus = {0x01, 0x03, 0x00, 0x00, 0x00, 0x02, 0xC4, 0x0B};
    EXPECT_EQ(pty_.Receive(), modbus);
    ASSERT_TRUE(testing::WaitFor([&] { return Ui(w).Button_Send->isEnabled(); }));

    // Meanwhile ASCII without a check; the recalled frame still goes out as it went before.
    Ui(w).SpeedButton_InputAsc->setChecked(true);
    Ui(w).CheckBox_Check->setChecked(false);
    Type("");
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(Ui(w).Memo_Send, &up);
    EXPECT_EQ(Ui(w).Memo_Send->toPlainText(), "01 03 00 00 00 02");
    EXPECT_TRUE(Ui(w).SpeedButton_InputHex->isChecked());
    EXPECT_TRUE(Ui(w).CheckBox_Check->isChecked());
    EXPECT_EQ(Ui(w).CheckBox_Check->text(), "ModbusRTU");
    w.Button_SendClick();
    EXPECT_EQ(pty_.Receive(), modbus);
}

TEST_F(MainWindowTest, TheStatusBarCountsWhatTheLineCarried) {
    TForm1& w = *window_;
    OpenOnPty();
    Type("AB");
    w.Button_SendClick();
    EXPECT_EQ(pty_.Receive(), (Bytes{'A', 'B'}));
    // The counters follow the sender's report, which can come after the peer has the bytes, so
    // they are waited for.
    ASSERT_TRUE(testing::WaitFor([&] { return w.Counters().sentBytes == 2; }));
    pty_.Send({'o', 'k', '!'});
    ASSERT_TRUE(testing::WaitFor([&] { return w.Counters().receivedBytes == 3; }));
    QLabel* counters = Ui(w).StatusBar_Traffic->Label_Counters;
    EXPECT_EQ(counters->text(), "发送: 2 字节  接收: 3 字节  帧: 发 1 / 收 1  错误: 0");
    // A pseudo-terminal has no modem lines.
    EXPECT_EQ(Ui(w).StatusBar_Traffic->Label_ModemLines->text(), "CTS — DSR — DCD — RI —");
    // Resetting clears bytes, frames and errors together, and the label is updated at once.
    Ui(w).StatusBar_Traffic->Button_ResetCounters->click();
    EXPECT_EQ(counters->text(), "发送: 0 字节  接收: 0 字节  帧: 发 0 / 收 0  错误: 0");
}

// Everything the peer reads until the line has been quiet for a while, the window's event loop
// running meanwhile (sequences and files go on from there).
Bytes ReceiveAll(testsupport::PtyPair& pty, std::chrono::milliseconds quiet) {
    Bytes all;
    auto last = std::chrono::steady_clock::now();
    const auto limit = last + 5000ms;
    // Until the first byte arrives half a second more is allowed, since a sequence or a file may
    // need time to start. With quiet at 150 ms, the wait is up to 650 ms for the first byte and
    // then 150 ms after the latest one. The 5 s limit ends the loop even when the sender never
    // stops.
    while (std::chrono::steady_clock::now() - last < quiet + (all.empty() ? 500ms : 0ms) &&
           std::chrono::steady_clock::now() < limit) {
        testing::WaitFor([] { return false; }, 5ms);
        const Bytes got = pty.Receive(1ms, 1ms);
        if (!got.empty()) {
            all.insert(all.end(), got.begin(), got.end());
            last = std::chrono::steady_clock::now();
        }
    }
    return all;
}

// A slot stores the text together with the input mode and check in force when it was stored. The
// two slots are filled under different settings, and the window is left in a third state with an
// empty send area, so the bytes can come from the slots alone.
TEST_F(MainWindowTest, QuickSendsGoOutWithTheirOwnModeChecksumAndTerminator) {
    TForm1& w = *window_;
    QuickSendPanel& panel = *Ui(w).Panel_QuickSend;
    OpenOnPty();
    ChooseCrc16WithoutTerminator();
    Ui(w).SpeedButton_InputHex->setChecked(true);
    Type("01 03 00 00 00 02");
    panel.Buttons_Store[0]->click();
    panel.Edits_Name[0]->setText("读两个寄存器");
    Ui(w).SpeedButton_InputAsc->setChecked(true);
    Ui(w).CheckBox_Check->setChecked(false);
    Type("AT\\CR");
    panel.Buttons_Store[1]->click();
    Type("");
    const Bytes modbus = {0x01, 0x03, 0x00, 0x00, 0x00, 0x02, 0xC4, 0x0B};
    const Bytes at = {'A', 'T', 0x0D};

    panel.Buttons_Send[0]->click();
    EXPECT_EQ(pty_.Receive(), modbus);
    ASSERT_TRUE(testing::WaitFor([&] { return Ui(w).Button_Send->isEnabled(); }));
    // The shortcut's signal is emitted directly, because a real key press would need an active
    // window.
    for (QShortcut* shortcut : w.findChildren<QShortcut*>()) {
        if (shortcut->key() == QKeySequence("Ctrl+2"))
            emit shortcut->activated();
    }
    EXPECT_EQ(pty_.Receive(), at);
    EXPECT_EQ(Ui(w).Memo_Send->toPlainText(), "") << "the send area is not touched";

    // A sequence once, in its order.
    ASSERT_TRUE(testing::WaitFor([&] { return Ui(w).Button_Send->isEnabled(); }));
    // Slots are numbered from 1 in a sequence: slot 2, a pause of 30 ms, slot 1. The quiet time of
    // 150 ms used below is longer than the pause, so the reading does not end between the two
    // frames.
    panel.Edit_Sequence->setText("2 30ms 1");
    panel.Button_Sequence->click();
    Bytes both = at;
    both.insert(both.end(), modbus.begin(), modbus.end());
    EXPECT_EQ(ReceiveAll(pty_, 150ms), both);
    EXPECT_EQ(panel.Button_Sequence->text(), "运行序列");

    // Repeated until stopped.
    panel.Edit_Sequence->setText("2 20ms");
    panel.CheckBox_Repeat->setChecked(true);
    panel.Button_Sequence->click();
    EXPECT_EQ(panel.Button_Sequence->text(), "停止序列");
    testing::WaitFor([] { return false; }, 200ms);
    panel.Button_Sequence->click();
    const Bytes repeated = ReceiveAll(pty_, 100ms);
    ASSERT_GE(repeated.size(), 3 * at.size());
    // The frame has 3 bytes, so byte i must equal byte i % 3 of it. This also catches a repetition
    // that was cut short in the middle.
    for (std::size_t i = 0; i < repeated.size(); ++i)
        ASSERT_EQ(repeated[i], at[i % at.size()]) << i;
    testing::WaitFor([] { return false; }, 100ms);
    EXPECT_TRUE(pty_.Receive(100ms).empty()) << "stopped";

    // The panel comes back in the next run.
    w.close();
    std::unique_ptr<TForm1> again = NewWindow();
    EXPECT_EQ(Ui(*again).Panel_QuickSend->Edits_Name[0]->text(), "读两个寄存器");
    EXPECT_EQ(Ui(*again).Panel_QuickSend->Frame(0), panel.Frame(0));
    EXPECT_EQ(Ui(*again).Panel_QuickSend->Frame(1).text, "AT\\CR");
    EXPECT_EQ(Ui(*again).Panel_QuickSend->Edit_Sequence->text(), "2 20ms");
}

// Sends two files: one into a stuck line, ended by the stop button, and one to a peer that reads.
TEST_F(MainWindowTest, AFileGoesOutInChunksAndCanBeStopped) {
    TForm1& w = *window_;
    const std::size_t stuffed = StuffTheLine();
    OpenOnPty();
    const auto writeFile = [&](const QString& name, std::size_t size) {
        QFile file(settings_->Folder() + "/" + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes;
        // A period of 253 bytes, like the one of the long frame, does not line up with chunks of a
        // power of two, so a chunk left out or sent twice shows as a wrong value.
        for (std::size_t i = 0; i < size; ++i)
            bytes.append(static_cast<char>(i % 253));
        file.write(bytes);
        // The file is closed when the lambda returns, so the window opens a file that is
        // completely written.
        return file.fileName();
    };

    // The peer has stopped reading: the file stalls, and 停止 ends it.
    w.SendFileFrom(writeFile("big.bin", 8192));
    EXPECT_TRUE(w.SendingFile());
    EXPECT_FALSE(Ui(w).Panel_QuickSend->Button_SendFile->isEnabled());
    testing::WaitFor([] { return false; }, 200ms);
    // A quick send would wait for the whole file: it is refused, and says so.
    TypedFrame quick;
    quick.text = "AT";
    Ui(w).Panel_QuickSend->SetFrame(0, quick);
    w.SendQuick(0);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].toStdString(), "正在发送，请稍后再试");
    messages_.clear();
    Ui(w).Panel_QuickSend->Button_StopFile->click();
    EXPECT_FALSE(w.SendingFile());
    // Read after stopping, when the count is final. The note in the display has to name the same
    // number.
    const std::uint64_t counted = w.Counters().sentBytes;
    EXPECT_LT(counted, 8192u);
    EXPECT_TRUE(ShownContains("(文件未发完: 已发出 " + std::to_string(counted) + "/8192 字节)"))
        << ShownText();
    // Stopping discards what the line still held: no more than was counted reaches the peer.
    const Bytes arrived = ReceiveAll(pty_, 100ms);
    EXPECT_LE(arrived.size(), stuffed + counted);

    // With the peer reading, a file goes out whole.
    w.SendFileFrom(writeFile("small.bin", 1000));
    const Bytes small = ReceiveAll(pty_, 100ms);
    ASSERT_EQ(small.size(), 1000u);
    for (std::size_t i = 0; i < small.size(); ++i)
        ASSERT_EQ(small[i], i % 253) << i;
    ASSERT_TRUE(testing::WaitFor([&] { return !w.SendingFile(); }));
    EXPECT_TRUE(ShownContains("(文件已发送 1000 字节)")) << ShownText();
    EXPECT_TRUE(Ui(w).Panel_QuickSend->Button_SendFile->isEnabled());
    EXPECT_TRUE(messages_.empty());
}

// Four ways for opening to fail, each with its own text. After each one the window must be ready
// for another try: port closed, button offering to open, port list enabled.
TEST_F(MainWindowTest, OpeningFailuresLeaveThePortClosed) {
    const QString pty = QString::fromStdString(pty_.SlavePath());
    struct Case {
        const char* what;
        QString port, baud;
        bool heldElsewhere;
        QString message;
    };
    const Case cases[] = {
        {"no such device", "/dev/ttyDOESNOTEXIST", "9600", false,
         "打开串口失败\n/dev/ttyDOESNOTEXIST 不存在"},
        {"not a serial device", "/dev/null", "9600", false, "打开串口失败\n/dev/null 不是串口设备"},
        {"in use by another program", pty, "9600", true,
         "打开串口失败\n" + pty + " 已被其他程序占用"},
        {"baud rate not a number", pty, "96OO", false, "波特率输入错误"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages_.clear();
        // Lives for one round. It holds the line in the third case and is gone before the fourth,
        // which uses the same path and must fail for its baud rate, written with the letter O in
        // place of zeros.
        serial::SerialDevice other;
        if (c.heldElsewhere) {
            ASSERT_TRUE(other.Open(pty_.SlavePath()).ok());
        }
        Ui(*window_).ComboBox_Port->SetPortName(c.port);
        Ui(*window_).ComboBox_BaudRate->setCurrentText(c.baud);
        window_->Button_OpenCloseClick();
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_EQ(messages_[0], c.message);
        EXPECT_FALSE(window_->PortOpen());
        EXPECT_EQ(Ui(*window_).Button_OpenClose->text(), "打开串口");
        EXPECT_TRUE(Ui(*window_).ComboBox_Port->isEnabled());
    }
}

// A port opened by the window gets its own line settings and must get the old ones back, whichever
// way it is closed: by the button or by closing the window. The rate found at the start is the
// reference for both.
TEST_F(MainWindowTest, ClosingPutsThePortBackAsFound) {
    const std::uint32_t found = pty_.SlaveBaudRate();
    Ui(*window_).ComboBox_BaudRate->setCurrentText("57600");
    OpenOnPty();
    EXPECT_EQ(Ui(*window_).Button_OpenClose->text(), "关闭串口");
    EXPECT_FALSE(Ui(*window_).ComboBox_Port->isEnabled());
    EXPECT_EQ(pty_.SlaveBaudRate(), 57600u);
    window_->Button_OpenCloseClick();
    EXPECT_FALSE(window_->PortOpen());
    EXPECT_EQ(pty_.SlaveBaudRate(), found);

    OpenOnPty();
    window_->close();  // closing the window with the port open
    EXPECT_EQ(pty_.SlaveBaudRate(), found);
}

// Enter has two meanings, chosen by the box: it sends or it breaks the line. Ctrl+Enter breaks the
// line while Enter sends.
TEST_F(MainWindowTest, EnterSendsAndCtrlEnterBreaksTheLine) {
    OpenOnPty();
    TForm1& w = *window_;
    auto press = [&](Qt::KeyboardModifiers modifiers) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, modifiers);
        QCoreApplication::sendEvent(Ui(w).Memo_Send, &down);
    };
    Ui(w).Memo_Send->setFocus();
    // The window is not shown in this test, so the focus event is sent by hand.
    QFocusEvent focus(QEvent::FocusIn);
    QCoreApplication::sendEvent(Ui(w).Memo_Send, &focus);
    Type("ab");
    Ui(w).Memo_Send->moveCursor(QTextCursor::End);
    press(Qt::ControlModifier);
    EXPECT_EQ(Ui(w).Memo_Send->toPlainText(), "ab\n");
    EXPECT_TRUE(pty_.Receive(100ms).empty());
    press(Qt::NoModifier);
    // The line break stays in the send area but adds no byte to the frame, so "ab\n" goes out as
    // two bytes.
    EXPECT_EQ(pty_.Receive(), (Bytes{'a', 'b'}));

    Ui(w).CheckBox_Return->click();  // unchecked: Enter breaks the line
    press(Qt::NoModifier);
    EXPECT_EQ(Ui(w).Memo_Send->toPlainText(), "ab\n\n");
    EXPECT_TRUE(pty_.Receive(100ms).empty());
}

// Enter in the field does the same as the button beside it and must neither close the port nor
// bring up a message.
TEST_F(MainWindowTest, EnterInTheBaudFieldAppliesItWhileOpen) {
    OpenOnPty();
    TForm1& w = *window_;
    QLineEdit* field = Ui(w).ComboBox_BaudRate->lineEdit();
    QFocusEvent focus(QEvent::FocusIn);
    QCoreApplication::sendEvent(field, &focus);
    field->setText("4800");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &enter);
    EXPECT_TRUE(w.PortOpen());
    EXPECT_EQ(pty_.SlaveBaudRate(), 4800u);
    EXPECT_TRUE(messages_.empty());
}

// The saved record has a header that the display does not show, so the display is compared before
// and after, text and colours both.
TEST_F(MainWindowTest, RtfSaveLeavesTheDisplayAsItWas) {
    TForm1& w = *window_;
    Ui(w).ComboBox_Port->SetPortName("/dev/ttyS2");
    Type("AB");
    w.Button_SendClick();
    const std::string before = ShownText();
    const auto piecesBefore = Shown();

    const QString path = settings_->Folder() + "/Skelmar.rtf";
    w.SaveRtfTo(path);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], "通讯数据已保存到.Rtf文件");
    EXPECT_EQ(ShownText(), before);
    EXPECT_EQ(Shown(), piecesBefore);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string rtf = file.readAll().toStdString();
    const std::size_t header = rtf.find("\\cf1 Skelmar " + std::string(project::Version()) + " ");
    const std::size_t port = rtf.find(":/dev/ttyS2\\par");
    const std::size_t sent = rtf.find("\\cf3 AB");  // green, after the grey note
    ASSERT_NE(header, std::string::npos) << rtf;
    ASSERT_NE(port, std::string::npos) << rtf;
    ASSERT_NE(sent, std::string::npos) << rtf;
    EXPECT_LT(header, port);
    EXPECT_LT(port, sent);
    // The record says when it was saved: "保存时间:" and the date before the data.
    const std::size_t saved = rtf.find("\\u20445?\\u23384?\\u26102?\\u-27148?:20");
    EXPECT_LT(port, saved);
    EXPECT_LT(saved, sent);
    EXPECT_NE(rtf.find("\\red0\\green0\\blue0;"), std::string::npos);
    EXPECT_NE(rtf.find("\\red0\\green128\\blue0;"), std::string::npos);
    EXPECT_NE(rtf.find("\\red128\\green128\\blue128;"), std::string::npos);

    messages_.clear();
    // The folder does not exist, so the file cannot be created, and the failure must be told in
    // place of the success message.
    w.SaveRtfTo(settings_->Folder() + "/missing/Skelmar.rtf");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], "无法创建文件");
}

TEST_F(MainWindowTest, RegExportWritesTheCurrentStateAndImportsBack) {
    TForm1& w = *window_;
    Ui(w).ComboBox_BaudRate->setCurrentText("38400");
    Ui(w).ComboBox_Port->SetPortName("/dev/ttyUSB5");
    Ui(w).Bar_ReceiveOptions->CheckBox_LineDisplay->setChecked(true);
    const TerminalSettings exported = w.CurrentSettings();
    const QString path = settings_->Folder() + "/Skelmar.reg";
    w.SaveRegTo(path);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], "参数设置已保存到注册表文件");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("REGEDIT4\r\n"));
    EXPECT_TRUE(text.contains("\r\n\"BaudRate\"=\"38400\"\r\n"));

    // Another window, as on another machine, takes the file.
    w.close();
    // Moving the holder out leaves settings_ empty, so the assignment after it does not destroy
    // the first folder with the exported file in it. The second window then starts from an empty
    // folder, and what it has at the end came from the import.
    const auto firstMachine = std::move(settings_);  // keeps the file
    settings_ = std::make_unique<testing::TemporarySettings>();
    std::unique_ptr<TForm1> other = NewWindow();
    other->openFileHook = [&](const QString&, const QString&) { return path; };
    Ui(*other).MenuItem_LoadReg->trigger();
    EXPECT_EQ(messages_.back(), "参数设置已从注册表文件导入");
    EXPECT_EQ(other->CurrentSettings(), exported);
    EXPECT_EQ(Ui(*other).ComboBox_Port->PortName(), "/dev/ttyUSB5");
    EXPECT_TRUE(Ui(*other).Bar_ReceiveOptions->CheckBox_LineDisplay->isChecked());
}

// Dropping spaces suits HEX input, where they just separate pairs, but changes ASCII text. The
// hint is shown when text would lose spaces, and it goes when the option limits the dropping to
// HEX or when the input is HEX.
TEST_F(MainWindowTest, SpacesOfAsciiTextAreToldAndKeptWhenDroppedInHexOnly) {
    OpenOnPty();
    TForm1& w = *window_;
    Type("hello {x}");
    EXPECT_FALSE(Ui(w).Label_SpaceHint->isHidden()) << "the default drops them: the user is told";
    // Nine characters are typed and eight bytes go out.
    EXPECT_EQ(SendNow(), (Bytes{'h', 'e', 'l', 'l', 'o', '{', 'x', '}'}));

    Ui(w).CheckBox_SpacesHexOnly->setChecked(true);
    EXPECT_TRUE(Ui(w).Label_SpaceHint->isHidden());
    EXPECT_EQ(SendNow(), (Bytes{'h', 'e', 'l', 'l', 'o', ' ', '{', 'x', '}'}));
    Ui(w).SpeedButton_InputHex->setChecked(true);
    Type("01 02");
    EXPECT_TRUE(Ui(w).Label_SpaceHint->isHidden());
    EXPECT_EQ(SendNow(), (Bytes{0x01, 0x02}));

    // Disabling the option must not clear it: it is still checked in the next run after the main
    // box was switched off and on.
    Ui(w).CheckBox_IgnoreSpace->setChecked(false);
    EXPECT_FALSE(Ui(w).CheckBox_SpacesHexOnly->isEnabled()) << "nothing to choose without the box";
    Ui(w).CheckBox_IgnoreSpace->setChecked(true);
    w.close();
    std::unique_ptr<TForm1> again = NewWindow();
    EXPECT_TRUE(Ui(*again).CheckBox_SpacesHexOnly->isChecked());
    EXPECT_TRUE(Ui(*again).CheckBox_SpacesHexOnly->isEnabled());
}

// The escape style chosen in the window also governs the terminator in the check dialog. The
// terminator is tested when OK is pressed, so the error appears where it can be corrected and not
// at a later send.
TEST_F(MainWindowTest, CEscapesAndATerminatorTheyCannotReadIsRefusedAtOk) {
    OpenOnPty();
    TForm1& w = *window_;
    Ui(w).CheckBox_CEscapes->setChecked(true);
    Type("AT\\r\\n");
    EXPECT_EQ(SendNow(), (Bytes{0x41, 0x54, 0x0D, 0x0A}));

    // "\CR" is no C escape: OK tells why and keeps the dialog; "\r" then goes through.
    std::vector<QString> dialogMessages;
    w.checkDialogHook = [&](TForm3& dialog) {
        dialog.ComboBox_CheckType->setCurrentIndex(kCheckNone);
        dialog.Edit_Final->setText("\\CR");
        dialog.Button_SetCheck->click();
        // Copied between the two attempts, to show that the message came from the first OK. A Tag
        // of 0 then says that the dialog has not been accepted.
        dialogMessages = messages_;
        EXPECT_EQ(dialog.Tag(), 0);
        dialog.Edit_Final->setText("\\r");
        dialog.Button_SetCheck->click();
    };
    w.show();
    Ui(w).CheckBox_Check->click();
    ASSERT_EQ(dialogMessages.size(), 1u);
    EXPECT_TRUE(dialogMessages[0].startsWith("结束符,转义符数据错误\n"))
        << dialogMessages[0].toStdString();
    EXPECT_TRUE(dialogMessages[0].contains("C 风格转义"));
    ASSERT_TRUE(Ui(w).CheckBox_Check->isChecked());
    Type("AT");
    EXPECT_EQ(SendNow(), (Bytes{0x41, 0x54, 0x0D}));
    EXPECT_EQ(messages_.size(), 1u) << "no message at the send";

    w.close();
    // The temporary window lives until the end of the full statement, so its control can be read
    // here but must not be kept in a pointer.
    EXPECT_TRUE(Ui(*NewWindow()).CheckBox_CEscapes->isChecked());
}

// The line ending is added last, after the checksum, and is not covered by it. In the second frame
// 84 0A is the CRC and the final 0A is the line feed.
TEST_F(MainWindowTest, TheLineEndingBesideSendGoesAfterEverythingAndIsRemembered) {
    OpenOnPty();
    TForm1& w = *window_;
    Ui(w).ComboBox_LineEnding->setCurrentIndex(static_cast<int>(LineEnding::CrLf));
    Type("AT");
    EXPECT_EQ(SendNow(), (Bytes{'A', 'T', 0x0D, 0x0A}));
    ChooseCrc16WithoutTerminator();
    Ui(w).SpeedButton_InputHex->setChecked(true);
    Ui(w).ComboBox_LineEnding->setCurrentIndex(static_cast<int>(LineEnding::Lf));
    Type("01 03 00 00 00 01");
    EXPECT_EQ(SendNow(), (Bytes{0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A, 0x0A}));
    w.close();
    EXPECT_EQ(Ui(*NewWindow()).ComboBox_LineEnding->currentIndex(),
              static_cast<int>(LineEnding::Lf));
}

// All slots of a sequence are checked before the first one is sent, so a mistake further along
// cannot leave the device with half a sequence. Storing a slot does not check it: "0G" is accepted
// there and reported when the sequence is started.
TEST_F(MainWindowTest, ASequenceSendsNothingWhenASlotItNamesIsEmptyOrCannotBeBuilt) {
    OpenOnPty();
    TForm1& w = *window_;
    QuickSendPanel& panel = *Ui(w).Panel_QuickSend;
    Type("AT");
    panel.Buttons_Store[0]->click();
    panel.Edit_Sequence->setText("1 20ms 2");
    panel.Button_Sequence->click();
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], "序列中的快捷帧 2 为空");

    Ui(w).SpeedButton_InputHex->setChecked(true);
    Type("0G");
    panel.Buttons_Store[1]->click();
    panel.Button_Sequence->click();
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_EQ(messages_[1], "序列中的快捷帧 2 无法发送：HEX输入错误");
    EXPECT_EQ(panel.Button_Sequence->text(), "运行序列");
    EXPECT_TRUE(pty_.Receive(100ms).empty()) << "not even slot 1";
}

// The two kinds of pause differ in what becomes of the data: dropped and just counted, or kept and
// shown on release. The label in the status bar names the kind and the number of bytes.
TEST_F(MainWindowTest, APauseSaysWhatItHoldsBackAndKeepsItWhenAsked) {
    OpenOnPty();
    TForm1& w = *window_;
    Ui(w).SpeedButton_ShowHex->setChecked(true);
    QLabel* status = Ui(w).StatusBar_Traffic->Label_Pause;
    EXPECT_TRUE(status->isHidden());
    Ui(w).SpeedButton_Pause->setChecked(true);
    EXPECT_EQ(status->text(), "暂停中：未显示 0 字节");
    pty_.Send({0x11, 0x22});
    ASSERT_TRUE(testing::WaitFor([&] { return status->text() == "暂停中：未显示 2 字节"; }))
        << status->text().toStdString();
    Ui(w).SpeedButton_Pause->setChecked(false);
    EXPECT_TRUE(status->isHidden());
    EXPECT_FALSE(ShownContains("11 "));

    Ui(w).CheckBox_PauseKeep->setChecked(true);
    Ui(w).SpeedButton_Pause->setChecked(true);
    pty_.Send({0x33, 0x44});
    ASSERT_TRUE(testing::WaitFor([&] {
        return status->text() == "暂停中：已保留 2 字节，松开后显示";
    })) << status->text().toStdString();
    EXPECT_FALSE(ShownContains("33 "));
    Ui(w).SpeedButton_Pause->setChecked(false);
    // Checked without waiting: the kept bytes are shown while the pause button is being released,
    // not at some later event.
    EXPECT_TRUE(ShownContains("33 44 "));
    EXPECT_TRUE(status->isHidden());
    w.close();
    EXPECT_TRUE(Ui(*NewWindow()).CheckBox_PauseKeep->isChecked());
}

// The loss is shown in a box that does not block the window, or the port could not be reopened
// behind it. The box is looked up by its object name.
TEST_F(MainWindowTest, PortEventsAreStampedAndTheLossMessageGoesWhenThePortIsBack) {
    TForm1& w = *window_;
    Ui(w).CheckBox_Timestamps->setChecked(true);
    ComingBackLine line(settings_->Folder().toStdString());
    Ui(w).ComboBox_Port->SetPortName(QString::fromStdString(line.Path()));
    w.Button_OpenCloseClick();
    ASSERT_TRUE(w.PortOpen());
    line.Pull();
    ASSERT_TRUE(testing::WaitFor([&] { return !w.PortOpen(); }));
    EXPECT_NE(w.findChild<QMessageBox*>("Box_PortLost"), nullptr);
    EXPECT_EQ(messages_.size(), 1u);
    line.Plug();
    ASSERT_TRUE(testing::WaitFor([&] { return w.PortOpen(); }, 3s));
    // findChild also finds hidden widgets, so a null result means that the box no longer exists
    // and is not merely out of sight.
    EXPECT_EQ(w.findChild<QMessageBox*>("Box_PortLost"), nullptr) << "the message goes by itself";
    // The two notes must stand on neighbouring lines, each with its own stamp of hours, minutes,
    // seconds and milliseconds.
    const QRegularExpression notes(R"(\[\d\d:\d\d:\d\d\.\d{3}\] \(串口已断开\)\n)"
                                   R"(\[\d\d:\d\d:\d\d\.\d{3}\] \(串口已重新打开\))");
    EXPECT_TRUE(QString::fromStdString(ShownText()).contains(notes)) << ShownText();
}

// The foreign file has a value name that the window knows, so matching by value name alone would
// change 38400 to 4800. The key decides, and the message names the key that was looked for.
TEST_F(MainWindowTest, ARegistryFileWithoutSkelmarsKeyImportsNothingAndSaysWhichKey) {
    TForm1& w = *window_;
    Ui(w).ComboBox_BaudRate->setCurrentText("38400");
    const TerminalSettings before = w.CurrentSettings();
    const QString path = settings_->Folder() + "/other.reg";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\Other\\Tool]\r\n\"BaudRate\"=\"4800\"\r\n");
    // Closing writes out what is still buffered, so the import reads the complete file.
    file.close();
    w.LoadRegFrom(path);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(
        messages_[0],
        "文件中没有 Skelmar 的设置（查找的键：HKEY_CURRENT_USER\\Software\\Vantorel\\Skelmar），"
        "未导入任何设置");
    EXPECT_EQ(w.CurrentSettings(), before);
}

// The hex view applies to HEX display alone. Switching to text disables its box but keeps the
// tick, so that the choice is there again when HEX comes back, in this run or the next.
TEST_F(MainWindowTest, TheHexViewIsGreyedWhileReceivedDataIsShownAsText) {
    TForm1& w = *window_;
    EXPECT_FALSE(Ui(w).Bar_ReceiveOptions->CheckBox_HexView->isEnabled()) << "ASC display at first";
    Ui(w).SpeedButton_ShowHex->setChecked(true);
    EXPECT_TRUE(Ui(w).Bar_ReceiveOptions->CheckBox_HexView->isEnabled());
    Ui(w).Bar_ReceiveOptions->CheckBox_HexView->setChecked(true);
    Ui(w).SpeedButton_ShowAsc->setChecked(true);
    EXPECT_FALSE(Ui(w).Bar_ReceiveOptions->CheckBox_HexView->isEnabled());
    EXPECT_TRUE(Ui(w).Bar_ReceiveOptions->CheckBox_HexView->isChecked()) << "kept for HEX display";
    w.close();
    std::unique_ptr<TForm1> again = NewWindow();
    EXPECT_TRUE(Ui(*again).Bar_ReceiveOptions->CheckBox_HexView->isChecked());
    EXPECT_FALSE(Ui(*again).Bar_ReceiveOptions->CheckBox_HexView->isEnabled());
}

// A file differs here from a single frame: when the peer stops reading, a frame fails after a
// time, but a file stays in progress with a note until the user stops it. Neither the wait nor the
// stop counts as an error.
TEST_F(MainWindowTest, AFileWaitsForAPeerThatHoldsTheLineBackUntilStopped) {
    TForm1& w = *window_;
    StuffTheLine();
    OpenOnPty();
    QFile file(settings_->Folder() + "/held.bin");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // At 9600 baud with 10 bits a byte the line carries 960 bytes a second, so even the whole file
    // would take about 4.3 s. The 10 s allowed for the note leave room for that.
    file.write(QByteArray(4096, 'x'));
    file.close();
    w.SendFileFrom(file.fileName());
    // Longer than a piece's write time at 9600 baud: the file waits on, told, not failed.
    ASSERT_TRUE(testing::WaitFor(
        [&] { return ShownContains("(对方暂不接收，文件等待发送中；按\"停止\"结束)"); }, 10s))
        << ShownText();
    EXPECT_TRUE(w.SendingFile());
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(w.Counters().errors, 0u);
    Ui(w).Panel_QuickSend->Button_StopFile->click();
    EXPECT_FALSE(w.SendingFile());
    EXPECT_TRUE(messages_.empty()) << "a stop is no failure";
    EXPECT_EQ(w.Counters().errors, 0u);
}

}  // namespace
}  // namespace skelmar
