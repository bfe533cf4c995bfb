// Discovery and addressing through the main dialog's model, against the simulated device and,
// where exact bytes or broken replies matter, a scripted peer.

#include <gtest/gtest.h>

#include <thread>

#include "app/address_field.h"
#include "app/discovery_protocol.h"
#include "app/main_dialog.h"
#include "pages/page_catalog.h"
#include "simulator.h"
#include "support/scripted_peer.h"

namespace {

using namespace std::chrono_literals;

// A plain function rather than a lambda, so its name can be passed straight to the CMainDlg
// constructor as the page factory.
std::unique_ptr<CDevicePage> CatalogPage(int resource) {
    return PageCatalog::Instance().Create(resource);
}

// Drives the dialog without a window: tests write fields through Model(), call the handlers
// directly, and read the message boxes back from the recorder as data. A test's own peer or
// simulator is a local of the test body, so it is destroyed before this fixture closes the port.
class MainDialogTest : public ::testing::Test {
  protected:
    MainDialogTest() : dialog(CatalogPage) { recorder.Attach(dialog.Model()); }
    ~MainDialogTest() override { dialog.Link().Port().Close(); }

    void UsePort(const std::string& path) { dialog.OnInitDialog({{path, ""}}); }
    // As after a discovery: the port open at 9600 on the peer.
    void OpenAsFound(ScriptedPeer& peer) {
        // OnInitDialog fills the port list only, so the port settings and the open follow by hand,
        // which skips the speed search of OnTestBaud. The helper returns void because ASSERT_TRUE
        // leaves the function it stands in.
        UsePort(peer.DevicePath());
        dialog.Link().Port().SetParams(peer.DevicePath(), 8, 0, 0, 9600);
        ASSERT_TRUE(dialog.Link().Open());
    }
    std::vector<FormMessage> Messages() const { return recorder.Messages(); }

    CMainDlg dialog;
    MessageRecorder recorder;
};

TEST(DiscoveryProtocol, WaitCountPerBaudRate) {
    // The count falls as the speed rises, since a frame then takes less time on the wire. Above a
    // base of 20 the table gives 18 at 1200, 9 at 2400, 5 at 4800 and 3 at 9600, and levels off at
    // 1 from 38400 up.
    const std::pair<std::uint32_t, int> cases[] = {{2400, 29},   {4800, 25},  {9600, 23},
                                                   {19200, 22},  {38400, 21}, {57600, 21},
                                                   {115200, 21}, {1200, 38}};
    for (auto [baud, count] : cases)
        EXPECT_EQ(WaitCount(baud), count) << baud;
}

TEST(DiscoveryProtocol, RepliesAreCheckedBeforeTheyAreBelieved) {
    // The buffer holds nine bytes, but the query takes seven: three FD, a zero speed code, a zero
    // address and two CRC bytes. Only those seven are compared.
    std::uint8_t frame[9];
    BuildQueryFrame(frame);
    EXPECT_EQ(Bytes(frame, frame + 7), (Bytes{0xFD, 0xFD, 0xFD, 0, 0, 0xE9, 0x88}));
    struct Case {
        const char* name;
        Bytes reply;
        bool valid;
    };
    // Byte 3 is the speed code and byte 4 the address, so 3, 5 reads as 9600 and address 5. The
    // longer row shows that the CRC is taken from the end of the reply, not from a fixed offset.
    // Except in "bad CRC", the rejected rows carry a correct CRC, so something other than the
    // checksum has to turn them down.
    const Case cases[] = {
        {"device at 9600, address 5", WithCrc({0xFD, 0xFD, 0xFD, 3, 5}), true},
        {"longer, CRC last", WithCrc({0xFD, 0xFD, 0xFD, 3, 5, 0}), true},
        {"code 0", WithCrc({0xFD, 0xFD, 0xFD, 0, 5}), false},
        {"code 9", WithCrc({0xFD, 0xFD, 0xFD, 9, 5}), false},
        {"not FD", WithCrc({0xFD, 0xFC, 0xFD, 3, 5}), false},
        {"bad CRC", {0xFD, 0xFD, 0xFD, 3, 5, 0, 0}, false},
        {"too short to hold an address", WithCrc({0xFD, 0xFD}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceReply reply;
        EXPECT_EQ(
            ParseDeviceReply(c.reply.data(), static_cast<std::uint16_t>(c.reply.size()), reply),
            c.valid);
        // The parsed fields are looked at only after a successful parse. Both valid rows carry
        // code 3 and address 5, so one pair of expectations serves them.
        if (c.valid) {
            EXPECT_EQ(reply.baud, 9600u);
            EXPECT_EQ(reply.address, 5);
        }
    }
}

TEST_F(MainDialogTest, FindsADeviceAt9600WithAddress5) {
    sim::Simulator device;
    sim::Options options;
    options.address = 5;
    options.baudRate = 9600;
    ASSERT_TRUE(device.Start(options).ok());
    UsePort(device.DevicePath());
    // Off before the search, so finding it enabled further down is the result of the discovery.
    EXPECT_FALSE(dialog.Model().Enabled(kButtonSetAddress));

    dialog.OnTestBaud();

    EXPECT_EQ(
        Messages(),
        (std::vector<FormMessage>{{"设备地址：5  波特率：9600", "测试结果", MessageIcon::None}}));
    device.WaitForLog(3, 1s);  // the device logs a frame once its reply is out
    std::vector<std::uint32_t> speedsTried;
    // The search climbs from 2400 and stops at the first speed that brings a valid reply. The
    // simulator logs the line speed of each frame, including those sent at a speed other than its
    // own, hence three entries for a device at 9600.
    for (const sim::LogEntry& e : device.Log())
        speedsTried.push_back(e.lineBaudRate);
    EXPECT_EQ(speedsTried, (std::vector<std::uint32_t>{2400, 4800, 9600}));
    EXPECT_TRUE(dialog.Link().IsOpen());
    EXPECT_EQ(dialog.Link().Port().BaudRate(), 9600u);
    EXPECT_EQ(dialog.Link().Address(), 5);
    EXPECT_EQ(dialog.Model().Text(kEditAddress), "5");
    EXPECT_EQ(dialog.Model().Text(kEditBaud), "9600");
    for (int id : {kButtonQueryAddress, kButtonSetAddress, kButtonQueryBaud, kButtonSetBaud,
                   kButtonTestBaud, kComboPort}) {
        EXPECT_TRUE(dialog.Model().Enabled(id)) << id;
    }

    // The address and baud commands then talk to it.
    dialog.Model().SetText(kEditAddress, "7");
    // The handler first asks for confirmation, which the recorder also stores, so only the last
    // message is the outcome.
    dialog.OnSetAddress();
    EXPECT_EQ(Messages().back(), (FormMessage{"地址设置成功", kAppTitle, MessageIcon::None}));
    EXPECT_EQ(dialog.Link().Address(), 7);
    EXPECT_EQ(device.Address(), 7);

    dialog.Model().SetText(kEditBaud, "19200");
    dialog.OnSetBaud();
    EXPECT_EQ(Messages().back(), (FormMessage{"波特率设置成功", kAppTitle, MessageIcon::None}));
    EXPECT_TRUE(dialog.Link().IsOpen());
    EXPECT_EQ(dialog.Link().Port().BaudRate(), 19200u);
    // Emptied so that the 7 below can only come from the device's reply. That reply also shows
    // that both ends now talk at 19200.
    dialog.Model().SetText(kEditAddress, "");
    dialog.OnQueryDevice();
    EXPECT_EQ(dialog.Model().Text(kEditAddress), "7");
    EXPECT_EQ(dialog.Model().Text(kEditBaud), "19200");
}

// The pseudo-terminal opens normally but nobody answers, so each speed runs out. The port is
// closed again, and the test button stays enabled for another try.
TEST_F(MainDialogTest, NoDeviceEndsWithUnknownBaudAndAClosedPort) {
    testsupport::PtyPair silent;
    UsePort(silent.SlavePath());
    dialog.OnTestBaud();
    EXPECT_EQ(Messages(),
              (std::vector<FormMessage>{{"测试结束 未知波特率", "测试结果", MessageIcon::None}}));
    EXPECT_FALSE(dialog.Link().IsOpen());
    EXPECT_FALSE(dialog.Model().Enabled(kButtonSetAddress));
    EXPECT_TRUE(dialog.Model().Enabled(kButtonTestBaud));
}

TEST_F(MainDialogTest, APortThatCannotBeOpenedStopsAtOnce) {
    UsePort("/dev/ttyDOESNOTEXIST");
    dialog.OnTestBaud();
    EXPECT_EQ(Messages(),
              (std::vector<FormMessage>{{"串口打开失败", "警告", MessageIcon::Question}}));
    // The reason in the window's language, not the operating system's.
    EXPECT_EQ(dialog.Model().Text(kStaticStatus), "串口 /dev/ttyDOESNOTEXIST 不存在");
    EXPECT_FALSE(dialog.Link().IsOpen());
    EXPECT_TRUE(dialog.Model().Enabled(kComboPort));
}

TEST_F(MainDialogTest, TypedValuesAreCheckedBeforeAnythingIsSent) {
    ScriptedPeer peer;
    UsePort(peer.DevicePath());
    // Each row has a single wrong value: the address rows use the valid 9600 and the baud rows the
    // valid address 1. Setting the baud rate checks the address field too. The member pointer lets
    // one table drive both handlers.
    struct Case {
        const char* address;
        const char* baud;
        void (CMainDlg::*command)();
        const char* message;
    };
    // An address is a whole number 1..255: wider numbers would wrap in the one-byte frame.
    const Case cases[] = {
        {"0", "9600", &CMainDlg::OnSetAddress, "地址不能为0"},
        {"-0", "9600", &CMainDlg::OnSetAddress, "地址不能为0"},
        {"256", "9600", &CMainDlg::OnSetAddress, "地址范围1-255"},
        {"300", "9600", &CMainDlg::OnSetAddress, "地址范围1-255"},
        {"-1", "9600", &CMainDlg::OnSetAddress, "地址范围1-255"},
        {"99999999999999999999", "9600", &CMainDlg::OnSetAddress, "地址范围1-255"},
        {"abc", "9600", &CMainDlg::OnSetAddress, "地址范围1-255"},
        {"12abc", "9600", &CMainDlg::OnSetAddress, "地址范围1-255"},
        {"1.5", "9600", &CMainDlg::OnSetAddress, "地址范围1-255"},
        {"+5", "9600", &CMainDlg::OnSetAddress, "地址范围1-255"},
        {"", "9600", &CMainDlg::OnSetAddress, "地址范围1-255"},
        {"0", "9600", &CMainDlg::OnSetBaud, "地址不能为0"},
        {"256", "9600", &CMainDlg::OnSetBaud, "地址范围1-255"},
        {"1", "1000", &CMainDlg::OnSetBaud, "波特率错误"},
        {"1", "1500", &CMainDlg::OnSetBaud, "波特率错误"},
        {"1", "230400", &CMainDlg::OnSetBaud, "波特率错误"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.address) + " / " + c.baud);
        recorder.Clear();
        dialog.Model().SetText(kEditAddress, c.address);
        dialog.Model().SetText(kEditBaud, c.baud);
        (dialog.*c.command)();
        // Exactly one message means the check also comes before the confirmation question of
        // OnSetAddress. The 20-digit address exceeds 64 bits and must still end as a range error;
        // cut to one byte, 300 would have become 44.
        EXPECT_EQ(Messages(),
                  (std::vector<FormMessage>{{c.message, kAppTitle, MessageIcon::None}}));
    }
    EXPECT_TRUE(peer.Requests().empty());
}

TEST(AddressField, WholeNumbersFrom1To255WithBlanksAround) {
    // Both ends of the range, surrounding blanks and leading zeros are accepted.
    const std::pair<const char*, int> accepted[] = {{"1", 1}, {"255", 255}, {" 7 ", 7}, {"007", 7}};
    for (auto [text, address] : accepted) {
        SCOPED_TRACE(text);
        const AddressField field = ReadAddressField(text);
        EXPECT_EQ(field.check, AddressCheck::Ok);
        EXPECT_EQ(field.address, address);
    }
}

// 3600 and 14400 pass the check of the typed value, yet share code 9, which ParseDeviceReply
// rejects in a reply. The address 1 only satisfies the field check: byte 4 of the baud frame is 0.
// The peer is given no answer here, so the command ends in failure.
TEST_F(MainDialogTest, RatesWithoutACodeOfTheirOwnAreSentAsCode9) {
    ScriptedPeer peer;
    OpenAsFound(peer);
    dialog.Model().SetText(kEditAddress, "1");
    for (const char* baud : {"3600", "14400"}) {
        SCOPED_TRACE(baud);
        recorder.Clear();
        dialog.Model().SetText(kEditBaud, baud);
        dialog.OnSetBaud();
        EXPECT_EQ(peer.Requests().back(), WithCrc({0xFD, 0xFD, 0xFD, 9, 0}));
        EXPECT_EQ(Messages(),
                  (std::vector<FormMessage>{{"设置失败", "警告", MessageIcon::Question}}));
    }
}

TEST_F(MainDialogTest, ABaudChangeIsASuccessOnlyWhenTheDeviceNowRunsAtIt) {
    ScriptedPeer peer;
    OpenAsFound(peer);
    dialog.Model().SetText(kEditAddress, "1");
    struct Case {
        const char* baud;
        Bytes reply;  // the device reports the speed it runs at after the command
        FormMessage message;
        std::uint32_t portBaud;
    };
    // Code 3 means 9600 and code 4 means 19200. The two 19200 rows differ only in that code, so
    // the reported speed decides, not the mere arrival of a valid reply. The successful row must
    // stay last: it leaves the port at 19200, while the others expect 9600.
    const Case cases[] = {
        {"3600",
         WithCrc({0xFD, 0xFD, 0xFD, 3, 1}),
         {"设置失败", "警告", MessageIcon::Question},
         9600},
        {"14400",
         WithCrc({0xFD, 0xFD, 0xFD, 3, 1}),
         {"设置失败", "警告", MessageIcon::Question},
         9600},
        {"19200",
         WithCrc({0xFD, 0xFD, 0xFD, 3, 1}),
         {"设置失败", "警告", MessageIcon::Question},
         9600},
        {"19200",
         WithCrc({0xFD, 0xFD, 0xFD, 4, 1}),
         {"波特率设置成功", kAppTitle, MessageIcon::None},
         19200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baud);
        recorder.Clear();
        dialog.Model().SetText(kEditBaud, c.baud);
        // Queued before the command, because OnSetBaud waits for the reply before it returns.
        peer.AnswerNext(c.reply);
        dialog.OnSetBaud();
        EXPECT_EQ(Messages(), std::vector<FormMessage>{c.message});
        EXPECT_TRUE(dialog.Link().IsOpen());
        EXPECT_EQ(dialog.Link().Port().BaudRate(), c.portBaud);
        // Reads the speed from the terminal itself, in addition to what the port object reports.
        EXPECT_EQ(peer.Pty().SlaveBaudRate(), c.portBaud);
    }
}

TEST_F(MainDialogTest, SetAddressRepliesAreJudged) {
    ScriptedPeer peer;
    OpenAsFound(peer);
    dialog.Model().SetText(kEditAddress, "9");
    struct Case {
        const char* name;
        Bytes reply;
        FormMessage message;
    };
    // A valid reply counts as success only if its address byte is the requested 9; with 1 the
    // device has kept its old address. Silence has a message of its own, apart from a damaged
    // reply.
    const Case cases[] = {
        {"wrong CRC",
         {0xFD, 0xFD, 0xFD, 3, 9, 0x12, 0x34},
         {"地址设置失败", "警告", MessageIcon::Question}},
        {"no reply", {}, {"地址设置失败,未收到有效数据", "警告", MessageIcon::Question}},
        {"the device keeps its old address",
         WithCrc({0xFD, 0xFD, 0xFD, 3, 1}),
         {"地址设置失败", "警告", MessageIcon::Question}},
        {"accepted",
         WithCrc({0xFD, 0xFD, 0xFD, 3, 9}),
         {"地址设置成功", kAppTitle, MessageIcon::None}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.Clear();
        // An empty reply stands for silence: nothing is queued, so the peer does not answer.
        if (!c.reply.empty())
            peer.AnswerNext(c.reply);
        dialog.OnSetAddress();
        // The confirmation question comes first and the outcome second. ASSERT keeps the indexing
        // below within the vector.
        ASSERT_EQ(Messages().size(), 2u);
        EXPECT_TRUE(Messages()[0].confirm);
        EXPECT_EQ(Messages()[1], c.message);
        // Setting an address sends code 0 with the new address in byte 4, the reverse of a baud
        // change, which sends the code and a zero address.
        EXPECT_EQ(peer.Requests().back(), WithCrc({0xFD, 0xFD, 0xFD, 0, 9}));
    }
    // Checked after the accepted row, which comes last: the link and its address field have then
    // moved to 9.
    EXPECT_EQ(dialog.Link().Address(), 9);
    EXPECT_EQ(dialog.Model().Text(kEditLinkAddress), "9");
}

// The address frame is a broadcast that every device on the bus takes: the user is warned
// first, and a "取消" sends nothing.
TEST_F(MainDialogTest, SetAddressWarnsThatTheWholeBusTakesItAndCanBeCancelled) {
    ScriptedPeer peer;
    OpenAsFound(peer);
    dialog.Model().SetText(kEditAddress, "9");
    recorder.AnswerQuestions(false);
    dialog.OnSetAddress();
    // The question is the only message; a cancelled command reports no outcome.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].confirm);
    EXPECT_EQ(Messages()[0].icon, MessageIcon::Question);
    EXPECT_NE(Messages()[0].text.find("每一台设备都会改为地址 9"), std::string::npos);
    // Gives a frame sent by mistake time to reach the peer, so that the empty list means
    // something.
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(peer.Requests().empty());
}

TEST_F(MainDialogTest, AQueryWhileBusyIsIgnoredUntilTimer1) {
    ScriptedPeer peer;
    OpenAsFound(peer);
    // One answer is queued for the first query only. That query leaves the dialog busy until
    // OnTimer1, so the second is dropped and the third goes out unanswered.
    peer.AnswerNext(WithCrc({0xFD, 0xFD, 0xFD, 3, 5}));
    dialog.OnQueryDevice();
    EXPECT_EQ(dialog.Model().Text(kEditAddress), "5");
    dialog.OnQueryDevice();  // busy: nothing sent, fields untouched
    EXPECT_EQ(peer.Requests().size(), 1u);
    dialog.OnTimer1();
    dialog.OnQueryDevice();  // silent now: the fields keep their blank
    EXPECT_EQ(peer.Requests().size(), 2u);
    // A query blanks the field to a single space, not an empty string, and only a reply fills it
    // again.
    EXPECT_EQ(dialog.Model().Text(kEditAddress), " ");
}

}  // namespace
