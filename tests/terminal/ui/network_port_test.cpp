// skelmar on a serial server on the network, played by the test on 127.0.0.1: the window
// connects without waiting for the network, sends and receives through raw TCP and RFC 2217,
// and tells and recovers a server that goes away.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "qt_app.h"
#include "serial/rfc2217.h"
#include "serial/telnet_codec.h"
#include "support/tcp_peer.h"
#include "ui/main_window.h"
#include "ui/port_combo.h"
#include "ui/status_bar.h"
#include "ui/terminal_view.h"
#include "window_controls.h"

namespace skelmar {
namespace {

using testing::Ui;

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
namespace telnet = serial::telnet;

// Each test runs a real main window against a listener it owns. Open() performs the handshake that
// the tests share, and the returned peer plays the server's end of the connection. Windows and
// sockets make progress only while WaitFor runs the event loop, so results that arrive later are
// polled for, not checked at once.
class NetworkPortTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::EnsureApp();
        settings_ = std::make_unique<testing::TemporarySettings>();
        window_ = std::make_unique<TForm1>();
        // Messages are kept in order of arrival, so a test can check both their text and how many
        // there were.
        window_->messageHook = [this](const QString& text) { messages_.push_back(text); };
        // With no line ending added, a test can compare the sent bytes exactly: "ping" must arrive
        // as four bytes.
        Ui(*window_).CheckBox_NewLine->setChecked(false);
    }
    void TearDown() override {
        // The window goes first, while the settings still exist. Its hook also writes to
        // messages_, which is declared after window_ and would otherwise be destroyed before it.
        window_.reset();
        settings_.reset();
    }
    // Opens the address; the connect runs while the window goes on.
    testsupport::TcpPeer Open(const std::string& address) {
        TForm1& w = *window_;
        Ui(w).ComboBox_Port->SetPortName(QString::fromStdString(address));
        w.Button_OpenCloseClick();
        // These checks come before any event is processed, so they see the state in between: not
        // open yet, and the button disabled against a second click.
        EXPECT_FALSE(w.PortOpen());
        EXPECT_EQ(Ui(w).Button_OpenClose->text(), "正在连接…");
        EXPECT_FALSE(Ui(w).Button_OpenClose->isEnabled());
        testsupport::TcpPeer peer = server_.Accept();
        EXPECT_TRUE(testing::WaitFor([&] { return w.PortOpen(); }))
            << (messages_.empty() ? "" : messages_.back().toStdString());
        EXPECT_EQ(Ui(w).Button_OpenClose->text(), "关闭串口");
        return peer;
    }
    void Send(const QString& text) {
        Ui(*window_).Memo_Send->setPlainText(text);
        window_->Button_SendClick();
    }
    bool ShownContains(const std::string& text) const {
        // The whole document is searched, so text shown earlier in the test matches too.
        const DisplayDocument& d = Ui(*window_).RichEdit_Show->Document();
        return d.Text({}, d.End()).find(text) != std::string::npos;
    }
    std::string PortStatus() const {
        return Ui(*window_).StatusBar_Traffic->Label_Port->text().toStdString();
    }

    std::unique_ptr<testing::TemporarySettings> settings_;
    testsupport::TcpListener server_;
    std::unique_ptr<TForm1> window_;
    std::vector<QString> messages_;
};

TEST_F(NetworkPortTest, RawTcpSendsAndReceivesAndLeavesTheSpeedToTheServer) {
    const std::string address = server_.Address("tcp");
    testsupport::TcpPeer peer = Open(address);
    EXPECT_EQ(PortStatus(), address + " 已连接（原始 TCP，参数由服务器定）");
    Send("ping");
    EXPECT_EQ(peer.Receive(), (Bytes{'p', 'i', 'n', 'g'}));
    peer.Send({'p', 'o', 'n', 'g'});
    EXPECT_TRUE(testing::WaitFor([&] { return ShownContains("pong"); }));

    // The raw connection carries data only, so a request for another speed must end in a message.
    window_->Button_UseBaudRateClick();
    ASSERT_FALSE(messages_.empty());
    EXPECT_EQ(messages_.back(), "原始 TCP 连接的波特率由服务器设定，此处无法更改");
    // Remembered for the port list.
    EXPECT_GE(Ui(*window_).ComboBox_Port->findText(QString::fromStdString(address)), 0);
}

TEST_F(NetworkPortTest, Rfc2217SetsTheLineAndCarriesEveryByteValue) {
    Ui(*window_).ComboBox_BaudRate->setCurrentText("19200");
    testsupport::TcpPeer peer = Open(server_.Address("rfc2217"));
    const Bytes setup = peer.Receive();
    const Bytes baud = serial::rfc2217::Request(serial::rfc2217::kSetBaudRate,
                                                serial::rfc2217::BigEndian32(19200));
    // The request is searched for, since other setup bytes may surround it. 19200 is 0x4B00, so
    // its value travels as 00 00 4B 00.
    EXPECT_NE(std::search(setup.begin(), setup.end(), baud.begin(), baud.end()), setup.end());

    Ui(*window_).SpeedButton_InputHex->setChecked(true);
    Ui(*window_).SpeedButton_ShowHex->setChecked(true);
    Send("01 FF 02");
    // FF introduces telnet commands, so a data byte FF is sent twice: three bytes typed become
    // four on the wire.
    EXPECT_EQ(peer.Receive(), (Bytes{0x01, 0xFF, 0xFF, 0x02}));
    // The doubled IAC stands for one data byte FF, while IAC 241 is a command and must not be
    // shown. Six bytes in leave 0A FF 0B.
    peer.Send({0x0A, telnet::kIac, telnet::kIac, telnet::kIac, 241, 0x0B});
    EXPECT_TRUE(testing::WaitFor([&] { return ShownContains("0A FF 0B "); }));
}

TEST_F(NetworkPortTest, ADroppedServerIsToldAndReconnectedWhenItIsBack) {
    const std::string address = server_.Address("tcp");
    testsupport::TcpPeer peer = Open(address);
    peer.Close();
    ASSERT_TRUE(testing::WaitFor([&] { return !window_->PortOpen(); }));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].toStdString(),
              "串口已断开\n与 " + address + " 的连接已断开（服务器关闭了连接或网络中断）");
    // Tried again every 2 s; the listener takes the connection when it is asked.
    ASSERT_TRUE(testing::WaitFor(
        [&] {
            // A zero wait keeps each poll short, so WaitFor can go on running the window's events,
            // which the retry depends on.
            peer = server_.Accept(0ms);
            return peer.ok();
        },
        4000ms));
    // The listener can hold the connection before the window has noticed it, hence a second wait.
    ASSERT_TRUE(testing::WaitFor([&] { return window_->PortOpen(); }, 2000ms));
    EXPECT_TRUE(ShownContains("(串口已重新打开)"));
    // Still one message: the recovery is told in the text view only.
    EXPECT_EQ(messages_.size(), 1u);
}

TEST_F(NetworkPortTest, AServerThatCannotBeReachedIsToldInChinese) {
    // A listener of its own supplies a real port number, and closing it leaves nobody listening
    // there, so the connect is refused.
    testsupport::TcpListener closed;
    const std::string address = closed.Address("tcp");
    closed.Close();
    Ui(*window_).ComboBox_Port->SetPortName(QString::fromStdString(address));
    window_->Button_OpenCloseClick();
    ASSERT_TRUE(testing::WaitFor([&] { return !messages_.empty(); }));
    EXPECT_EQ(messages_[0].toStdString(),
              "打开串口失败\n" + address + " 拒绝连接（主机在，但该端口没有串口服务器）");
    EXPECT_FALSE(window_->PortOpen());
    EXPECT_TRUE(Ui(*window_).Button_OpenClose->isEnabled());
}

}  // namespace
}  // namespace skelmar
