// The status bar and the port that goes away and comes back, through the main dialog's model.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <thread>

#include "app/link_status.h"
#include "app/main_dialog.h"
#include "link/exchange.h"
#include "pages/page_catalog.h"
#include "support/scripted_peer.h"

namespace {

using namespace std::chrono_literals;

class LinkWatchTest : public ::testing::Test {
  protected:
    LinkWatchTest() : dialog([](int r) { return PageCatalog::Instance().Create(r); }) {
        recorder.Attach(dialog.Model());
        dialog.Link().Traffic().ResetCounters();
    }
    ~LinkWatchTest() override {
        dialog.Link().Port().Close();
        std::filesystem::remove(link);
    }
    // The port as discovery leaves it: open at 9600, counting from here.
    void OpenAsFound(const std::string& path) {
        dialog.OnInitDialog({{path, ""}});
        dialog.Link().Port().SetParams(path, 8, 0, 0, 9600);
        ASSERT_TRUE(dialog.Link().Open());
        dialog.Link().SetAddress(5);
        dialog.Model().SetText(kEditLinkAddress, "5");
        dialog.Link().Traffic().ResetCounters();
    }
    void PointLinkAt(const std::string& target) {
        std::filesystem::remove(link);
        std::filesystem::create_symlink(target, link);
    }
    std::size_t Read(ScriptedPeer& peer, bool answer) {
        const Bytes request = WithCrc({5, 3, 0, 1, 0, 1});
        if (answer)
            peer.AnswerNext(WithCrc({5, 3, 2, 0, 0xEB}));
        return dialog.Link().Exchange(request).reply.size();
    }
    std::string Status() { return dialog.Model().Text(kStaticLinkStatus); }
    std::string Alert() { return dialog.Model().Text(kStaticLinkAlert); }

    CMainDlg dialog;
    MessageRecorder recorder;
    std::filesystem::path link = std::filesystem::temp_directory_path() /
                                 ("ravelto-link-test-" + std::to_string(::getpid()));
};

TEST_F(LinkWatchTest, ThreeRequestsWithoutReplySayTheDeviceDoesNotAnswerUntilItDoesAgain) {
    ScriptedPeer peer;
    OpenAsFound(peer.DevicePath());
    Read(peer, true);
    dialog.OnTimer1();
    EXPECT_EQ(Status(), peer.DevicePath() +
                            "  9600  地址 5   请求 1  正常 1  无响应 0  CRC/回显错 0  异常 0");
    EXPECT_FALSE(dialog.Model().Visible(kStaticLinkAlert));

    for (int i = 0; i < 2; ++i)
        Read(peer, false);
    dialog.OnTimer1();
    EXPECT_EQ(Alert(), "");
    Read(peer, false);
    dialog.OnTimer1();
    EXPECT_EQ(Alert(), kNoResponseAlert);
    EXPECT_TRUE(dialog.Model().Visible(kStaticLinkAlert));
    EXPECT_NE(Status().find("请求 4  正常 1  无响应 3"), std::string::npos) << Status();

    Read(peer, true);
    dialog.OnTimer1();
    EXPECT_EQ(Alert(), "");
    EXPECT_FALSE(dialog.Model().Visible(kStaticLinkAlert));
}

TEST_F(LinkWatchTest, APortThatGoesAwayIsClosedAndReopenedAtItsSpeedWhenItComesBack) {
    std::optional<ScriptedPeer> peer(std::in_place);
    PointLinkAt(peer->DevicePath());
    OpenAsFound(link.string());
    ASSERT_EQ(Read(*peer, true), 7u);
    // The rain gauge's live box is ticked and shows a value (not the visible page: a lost
    // port stops every page's refresh).
    CDevicePage* gauge = nullptr;
    ForEachDevicePage(dialog.Tabs(), [&](CDevicePage& page) {
        if (page.Resource() == 174)
            gauge = &page;
    });
    ASSERT_NE(gauge, nullptr);
    gauge->Model().SetChecked(1261, true);
    gauge->OnCommand(1261);
    ASSERT_FALSE(gauge->Model().Enabled(1260));
    gauge->Model().SetText(1259, "12.5");

    // The adapter is pulled: the pseudo-terminal is gone, and so is its name, as a USB
    // adapter's device node goes. (A name left pointing at the freed terminal could meet a
    // new one that another program has just been given under the same number.)
    peer.reset();
    std::filesystem::remove(link);
    for (int i = 0; i < 100 && !dialog.Link().Port().IsLost(); ++i)
        std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(dialog.Link().Port().IsLost());
    EXPECT_FALSE(dialog.Link().IsOpen());

    dialog.RefreshVisiblePage();  // nothing to reopen yet; nothing is read
    dialog.OnTimer1();
    EXPECT_EQ(dialog.Model().Text(kStaticStatus),
              "串口 " + link.string() + " 已断开，等待重新连接…");
    EXPECT_EQ(Status(), "串口 " + link.string() + " 已断开");
    EXPECT_TRUE(dialog.Model().Visible(kStaticLinkAlert));
    EXPECT_TRUE(dialog.Link().Port().IsLost());
    // What was shown live is no longer current: the value is gone, the box unticked.
    EXPECT_EQ(gauge->Model().Text(1259), "");
    EXPECT_FALSE(gauge->Model().Checked(1261));
    EXPECT_TRUE(gauge->Model().Enabled(1260));
    EXPECT_TRUE(recorder.Messages().empty());

    peer.emplace();  // plugged in again, under the same name
    PointLinkAt(peer->DevicePath());
    dialog.RefreshVisiblePage();
    EXPECT_FALSE(dialog.Link().Port().IsLost());
    EXPECT_TRUE(dialog.Link().IsOpen());
    EXPECT_EQ(peer->Pty().SlaveBaudRate(), 9600u);
    EXPECT_EQ(dialog.Model().Text(kStaticStatus), "串口 " + link.string() + " 已重新连接（9600）");
    // The log tells the port's story in lines of their own, between the frames.
    std::vector<std::string> events;
    for (const TrafficEntry& e : dialog.Link().Traffic().Entries()) {
        if (e.direction == TrafficDirection::Event)
            events.push_back(e.note);
    }
    const std::string port = "串口 " + link.string();
    EXPECT_EQ(events, (std::vector<std::string>{port + " 已打开，9600 8N1", port + " 已断开",
                                                port + " 已重新连接，9600 8N1"}));
    EXPECT_EQ(Read(*peer, true), 7u);
    dialog.OnTimer1();
    EXPECT_NE(Status().find("请求 1  正常 1"), std::string::npos) << Status();
    EXPECT_FALSE(dialog.Model().Visible(kStaticLinkAlert));
}

TEST_F(LinkWatchTest, APortClosedOnPurposeIsNotReopened) {
    ScriptedPeer peer;
    OpenAsFound(peer.DevicePath());
    dialog.Link().Port().Close();
    dialog.RefreshVisiblePage();
    EXPECT_FALSE(dialog.Link().IsOpen());
    dialog.OnTimer1();
    EXPECT_EQ(Status(), "串口未打开");
}

TEST_F(LinkWatchTest, ThePortListFollowsWhatIsPluggedInAndKeepsWhatTheUserChose) {
    const serial::PortInfo usb0{"/dev/ttyUSB0", "FTDI"};
    const serial::PortInfo usb1{"/dev/ttyUSB1", ""};
    dialog.OnInitDialog({usb0});
    Form& form = dialog.Model();
    EXPECT_EQ(form.Text(kComboPort), "/dev/ttyUSB0  (FTDI)");

    dialog.UpdatePortList({usb0, usb1});  // plugged in after start
    EXPECT_EQ(form.Items(kComboPort),
              (std::vector<std::string>{"/dev/ttyUSB0  (FTDI)", "/dev/ttyUSB1"}));
    EXPECT_EQ(form.Selection(kComboPort), 0);

    form.SetSelection(kComboPort, 1);
    form.SetText(kComboPort, "/dev/ttyUSB1");
    dialog.UpdatePortList({usb0});  // the chosen one was pulled
    EXPECT_EQ(form.Items(kComboPort), std::vector<std::string>{"/dev/ttyUSB0  (FTDI)"});
    EXPECT_EQ(form.Text(kComboPort), "/dev/ttyUSB0  (FTDI)");

    form.SetText(kComboPort, "/tmp/ttySIM");  // typed by the user
    dialog.UpdatePortList({usb1});
    EXPECT_EQ(form.Text(kComboPort), "/tmp/ttySIM");
    EXPECT_EQ(dialog.SelectedPortName(), "/tmp/ttySIM");
}

}  // namespace
