// ravelto through a serial server on the network: the simulated device behind the simulator's
// own server on 127.0.0.1, raw TCP and RFC 2217, through the main dialog's model.

#include <gtest/gtest.h>

#include <thread>

#include "app/discovery.h"
#include "app/main_dialog.h"
#include "modbus/register_client.h"
#include "network_server.h"
#include "pages/page_catalog.h"
#include "simulator.h"
#include "support/tcp_peer.h"

namespace {

using namespace std::chrono_literals;

// Each test calls Serve first, which starts the device and the server and fills address; the other
// helpers rely on that. The dialog is declared after device and server, so it is destroyed before
// them.
class NetworkTest : public ::testing::Test {
  protected:
    NetworkTest() : dialog([](int r) { return PageCatalog::Instance().Create(r); }) {
        recorder.Attach(dialog.Model());
    }
    ~NetworkTest() override {
        // The port is closed while the server still runs, so teardown does not pass through the
        // state of a dropped connection.
        dialog.Link().Port().Close();
        server.Stop();
    }

    // The device at `baud` and address 5, behind a server of that protocol.
    void Serve(sim::ServerProtocol protocol, std::uint32_t baud) {
        // The order matters: the server is started on the path the running device gives, and the
        // address is built from the port the running server reports. The dialog is initialised
        // last, then given the address and device number as a user would type them.
        sim::Options options;
        options.profile = "th-display";
        options.address = 5;
        options.baudRate = baud;
        options.liveValues = false;
        ASSERT_TRUE(device.Start(options).ok());
        serverOptions.protocol = protocol;
        ASSERT_TRUE(server.Start(device.DevicePath(), serverOptions).ok());
        const char* scheme = protocol == sim::ServerProtocol::RawTcp ? "tcp" : "rfc2217";
        address = std::string(scheme) + "://127.0.0.1:" + std::to_string(server.Port());
        dialog.OnInitDialog({});
        dialog.Model().SetText(kComboPort, address);
        dialog.Model().SetText(kEditLinkAddress, "5");
    }
    // Connected as after a discovery at `baud`.
    void OpenAsFound(std::uint32_t baud) {
        // Skips discovery and sets the link up directly, with the address Serve has built. The
        // number 5 goes both to the link and to the edit field, so the two agree.
        dialog.Link().Port().SetParams(address, 8, 0, 0, baud);
        ASSERT_TRUE(dialog.Link().Open());
        dialog.Link().SetAddress(5);
        dialog.Model().SetText(kEditLinkAddress, "5");
    }
    std::vector<std::uint32_t> SpeedsTried() {
        // Waits up to one second for the first request to be logged, then lists the line speed of
        // each logged request in order. The list therefore shows how often the device was asked as
        // well as at which speeds.
        device.WaitForLog(1, 1s);
        std::vector<std::uint32_t> speeds;
        for (const sim::LogEntry& e : device.Log())
            speeds.push_back(e.lineBaudRate);
        return speeds;
    }
    std::string Status() { return dialog.Model().Text(kStaticStatus); }

    sim::Simulator device;
    sim::NetworkServer server;
    sim::ServerOptions serverOptions;
    std::string address;
    CMainDlg dialog;
    MessageRecorder recorder;
};

TEST_F(NetworkTest, DiscoveryOverRfc2217SetsEachSpeedOnTheServerUntilTheDeviceAnswers) {
    Serve(sim::ServerProtocol::Rfc2217, 19200);
    dialog.OnTestBaud();
    EXPECT_EQ(
        recorder.Messages(),
        (std::vector<FormMessage>{{"设备地址：5  波特率：19200", "测试结果", MessageIcon::None}}));
    // One request at each speed, ending with the first that matches: the device runs at 19200, so
    // 2400, 4800 and 9600 go unanswered and nothing faster is tried.
    EXPECT_EQ(SpeedsTried(), (std::vector<std::uint32_t>{2400, 4800, 9600, 19200}));
    // The speed is checked on both sides, at the server and in the local port, because discovery
    // must leave the two in agreement with the link still open.
    EXPECT_EQ(server.ClientBaudRate(), 19200u);
    EXPECT_TRUE(dialog.Link().IsOpen());
    EXPECT_EQ(dialog.Link().Port().BaudRate(), 19200u);
    EXPECT_EQ(dialog.Model().Text(kComboPort), address);
}

TEST_F(NetworkTest, DiscoveryOverRawTcpAsksOnceAtTheServersSpeedAndSaysWhy) {
    Serve(sim::ServerProtocol::RawTcp, 19200);
    dialog.OnTestBaud();
    EXPECT_EQ(recorder.Messages().back().text, "设备地址：5  波特率：19200");
    // Raw TCP carries no line settings, so the client cannot change the server's speed. A single
    // request is enough, and LineFixed tells the rest of the program that the speed is not its to
    // set.
    EXPECT_EQ(SpeedsTried(), (std::vector<std::uint32_t>{19200}));
    EXPECT_EQ(dialog.Link().Port().BaudRate(), 19200u);
    EXPECT_TRUE(dialog.Link().Port().LineFixed());

    // Nobody answers: the one speed was all there was to try, and the message says so.
    device.SetFault(sim::Fault::NoReply());
    dialog.OnTestBaud();
    EXPECT_EQ(recorder.Messages().back().text,
              std::string("测试结束 未知波特率\n") + kServerSpeedOnly);
    // The log still holds the request of the first discovery, so 2 means that the second one asked
    // exactly once before giving up.
    EXPECT_EQ(device.Log().size(), 2u);
}

// 0xFF is Telnet's command byte: as a register value it travels doubled and comes back whole.
TEST_F(NetworkTest, RegisterValuesHoldingIacBytesRoundTrip) {
    for (sim::ServerProtocol protocol :
         {sim::ServerProtocol::Rfc2217, sim::ServerProtocol::RawTcp}) {
        SCOPED_TRACE(protocol == sim::ServerProtocol::Rfc2217 ? "rfc2217" : "tcp");
        // Serve starts both again for the second protocol. On the first pass neither is running
        // yet, so Stop has to accept that.
        device.Stop();
        server.Stop();
        Serve(protocol, 9600);
        OpenAsFound(9600);
        CRegisterClient client;
        client.SetLink(&dialog.Link());
        // 0xFFFF puts two command bytes side by side and is checked in the device, which proves
        // the sending direction. 0xFF00 mixes one with a zero and is read back, which proves the
        // receiving direction.
        EXPECT_EQ(client.WriteReg16(80, 0xFFFF), RegisterOutcome::Ok);
        EXPECT_EQ(device.GetRegister(80), 0xFFFF);
        device.SetRegister(81, 0xFF00);
        std::uint16_t value = 0;
        EXPECT_EQ(client.ReadReg16(81, value), RegisterOutcome::Ok);
        EXPECT_EQ(value, 0xFF00);
        // Closed before the next pass stops the server, so the link does not see a lost
        // connection.
        dialog.Link().Close();
    }
}

TEST_F(NetworkTest, ADroppedServerIsToldAndTakenUpAgainEveryTwoSeconds) {
    Serve(sim::ServerProtocol::RawTcp, 9600);
    OpenAsFound(9600);
    CRegisterClient client;
    // The client holds a pointer to the dialog's link and is set up once. The read at the end of
    // the test shows that it works again after the reconnection without being given the link anew.
    client.SetLink(&dialog.Link());
    std::uint16_t value = 0;
    ASSERT_EQ(client.ReadReg16(1, value), RegisterOutcome::Ok);

    // The server goes away and does not come back at once: connecting is refused meanwhile.
    const std::uint16_t port = server.Port();
    server.Stop();
    // The loss is noticed some time after the server stops, so this polls for up to 100 times 10
    // ms, about one second, instead of assuming it is immediate.
    for (int i = 0; i < 100 && !dialog.Link().Port().IsLost(); ++i)
        std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(dialog.Link().Port().IsLost());
    // The refresh tick also looks after a lost link: here it reports the loss in the status line,
    // and the later calls make the attempts to reconnect.
    dialog.RefreshVisiblePage();
    EXPECT_EQ(Status(), "与 " + address + " 的连接已断开，每 2 秒重试连接…");
    dialog.OnTimer1();
    EXPECT_NE(dialog.Model().Text(kStaticLinkStatus).find("已断开"), std::string::npos);

    // 100 ms more than the retry interval, so the next tick is due for an attempt. The server is
    // still down, and the attempt starts a new interval.
    std::this_thread::sleep_for(2100ms);
    dialog.RefreshVisiblePage();  // refused: still lost, tried again in 2 s
    EXPECT_TRUE(dialog.Link().Port().IsLost());

    // The same port has to be reused, because the link retries the address it was opened with.
    serverOptions.port = port;
    ASSERT_TRUE(server.Start(device.DevicePath(), serverOptions).ok());
    dialog.RefreshVisiblePage();  // within the 2 s: not tried yet
    EXPECT_TRUE(dialog.Link().Port().IsLost());
    // The interval that began with the refused attempt has now run out, so this tick reaches the
    // restarted server.
    std::this_thread::sleep_for(2100ms);
    dialog.RefreshVisiblePage();
    EXPECT_TRUE(dialog.Link().IsOpen());
    EXPECT_EQ(Status(), address + " 已重新连接");
    EXPECT_EQ(client.ReadReg16(1, value), RegisterOutcome::Ok);
}

TEST_F(NetworkTest, AServerConnectedIsRememberedInThePortListAndShownInTheStatusBar) {
    Serve(sim::ServerProtocol::RawTcp, 9600);
    dialog.OnConnect();
    ASSERT_TRUE(dialog.Link().IsOpen()) << Status();
    EXPECT_EQ(dialog.RecentPorts(), std::vector<std::string>{address});
    // The refreshed list holds the local port found and the remembered server, which no scan of
    // local ports would return. The server's entry carries a description, so SelectedPortName has
    // to give back the bare address, or opening it again would fail.
    dialog.UpdatePortList({{"/dev/ttyUSB0", ""}});
    EXPECT_EQ(dialog.Model().Items(kComboPort),
              (std::vector<std::string>{"/dev/ttyUSB0", address + "  (网络串口服务器)"}));
    EXPECT_EQ(dialog.SelectedPortName(), address);
    dialog.OnTimer1();
    // rfind with start position 0 yields 0 just when the text begins with the given string, so
    // whatever follows the device address in the status bar is left open.
    EXPECT_EQ(
        dialog.Model().Text(kStaticLinkStatus).rfind(address + "  服务器设定波特率  地址 5", 0), 0u)
        << dialog.Model().Text(kStaticLinkStatus);
    EXPECT_EQ(dialog.Link().Traffic().Entries().back().note,
              address + " 已连接，线路参数由服务器设定");
}

TEST_F(NetworkTest, AnAddressThatCannotBeReachedIsToldInChinese) {
    // Opening a listener and closing it again yields a port number that was free a moment ago, so
    // connecting to it is refused at once.
    testsupport::TcpListener closed;
    const std::string refused = closed.Address("tcp");
    closed.Close();
    struct Case {
        std::string port;
        std::string status;
    };
    // The two failures need different advice: a refused connection means the host was reached, an
    // unknown name means it was not. The .invalid domain is reserved and does not resolve.
    const Case cases[] = {
        {refused, refused + " 拒绝连接（主机在，但该端口没有串口服务器）"},
        {"rfc2217://no-such-host.invalid:2217",
         "找不到主机：rfc2217://no-such-host.invalid:2217（请检查主机名或 IP 地址）"},
    };
    dialog.OnInitDialog({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        dialog.Model().SetText(kComboPort, c.port);
        dialog.OnConnect();
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(recorder.Messages().back().text, "串口打开失败");
    }
    // Without a port number the text is no usable address, so the message explains the expected
    // form instead of reporting a failed opening.
    dialog.Model().SetText(kComboPort, "tcp://host-without-port");
    dialog.OnConnect();
    EXPECT_EQ(recorder.Messages().back().text, kNetworkAddressText);
}

}  // namespace
