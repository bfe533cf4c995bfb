// The link on awkward buses, against the simulated device: late replies, line noise, an
// adapter that echoes, several devices, a manual connection.

#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "app/bus_scan.h"
#include "app/discovery.h"
#include "app/main_dialog.h"
#include "link/link.h"
#include "modbus/register_client.h"
#include "pages/page_catalog.h"
#include "profile.h"
#include "simulator.h"
#include "support/register_result_print.h"

namespace {

using namespace std::chrono_literals;

// A simulated device and a link opened on it.
struct Bench {
    explicit Bench(sim::Options options, std::uint32_t baud = 9600) {
        options.baudRate = baud;
        started = device.Start(options).ok();
        link.SetAddress(options.address);
        link.Port().SetParams(device.DevicePath(), 8, 0, 0, baud);
        opened = link.Open();
        client.SetLink(&link);
    }
    bool Ready() const { return started && opened; }

    sim::Simulator device;
    CLink link;
    CRegisterClient client;
    bool started = false;
    bool opened = false;
};

sim::Options Profile(const char* name) {
    sim::Options options;
    options.profile = name;
    options.liveValues = false;
    return options;
}

// Two registers holding values that cannot be taken for each other: a reply that lands on the
// wrong request shows the other register's value.
void ReadAlternately(Bench& bench, int reads, int& good) {
    bench.device.SetRegister(48, 1111);
    bench.device.SetRegister(49, 2222);
    for (int i = 0; i < reads; ++i) {
        const std::uint16_t reg = i % 2 == 0 ? 48 : 49;
        std::uint16_t value = 0;
        if (bench.client.ReadReg16(reg, value).ok()) {
            ++good;
            EXPECT_EQ(value, reg == 48 ? 1111 : 2222) << "read " << i;
        }
    }
}

TEST(LinkOnABus, AReplyLaterThanTheTimeoutIsNeverTakenForTheNextRequest) {
    sim::Options options = Profile("th-display");
    options.turnaround = 700ms;  // the link gives up after 500 ms
    Bench bench(options);
    ASSERT_TRUE(bench.Ready());
    int good = 0;
    ReadAlternately(bench, 6, good);
    EXPECT_EQ(good, 0);  // every reply came too late to count
    bool late = false;
    for (const TrafficEntry& e : bench.link.Traffic().Entries())
        late = late || e.direction == TrafficDirection::Late;
    EXPECT_TRUE(late) << "the late replies were discarded as such";

    // The device speeds up: the line settles and reads succeed again, with their own values.
    bench.device.SetTurnaround(5ms);
    ReadAlternately(bench, 4, good);
    EXPECT_GE(good, 3);
}

// A device that answers near the timeout and now and then far past it: its very late reply
// would fit the next read of one register. That read waits until the late reply has come and
// is discarded, and every value taken is the one asked for.
TEST(LinkOnABus, AVeryLateReplyIsNeverTakenForTheNextRequestOfItsShape) {
    sim::Options options = Profile("th-display");
    options.turnaround = 300ms;  // the link gives up after 500 ms
    Bench bench(options);
    ASSERT_TRUE(bench.Ready());
    bench.device.SetRegisterFault(48, sim::Fault::SlowTurnaround(1300ms).Times(1));
    int good = 0;
    ReadAlternately(bench, 4, good);
    EXPECT_GE(good, 2);
    bool late = false;
    bool told = false;
    for (const TrafficEntry& e : bench.link.Traffic().Entries()) {
        late = late || e.direction == TrafficDirection::Late;
        told = told || e.note.find("请加大超时") != std::string::npos;
    }
    EXPECT_TRUE(late);
    EXPECT_TRUE(told) << "the log says how late the device answered";
}

// Modbus RTU frames stand at least 3.5 characters apart, and the frame gap of the options
// adds its time: measured on the device's side, from its reply's last byte to the next
// request's first.
TEST(LinkOnABus, EveryRequestWaitsForTheLineToBeQuiet) {
    Bench bench(Profile("th-display"));
    ASSERT_TRUE(bench.Ready());
    auto shortestGap = [&bench] {
        bench.device.ClearLog();
        int good = 0;
        ReadAlternately(bench, 6, good);
        EXPECT_EQ(good, 6);
        const std::vector<sim::LogEntry> log = bench.device.Log();
        auto shortest = std::chrono::steady_clock::duration::max();
        for (std::size_t i = 1; i < log.size(); ++i)
            shortest = std::min(shortest, log[i].firstByte - log[i - 1].replyEnd);
        return shortest;
    };
    const auto threeAndAHalfCharacters = 3500us * 10 / 9.6;  // 10 bits at 9600 baud
    EXPECT_GE(shortestGap(), threeAndAHalfCharacters);
    LinkOptions options;
    options.frameGap = 40ms;
    bench.link.SetOptions(options);
    EXPECT_GE(shortestGap(), threeAndAHalfCharacters + 40ms);
}

// A slave whose transceiver takes 3 ms to listen again after its reply loses a request that
// comes sooner: the silence before each request keeps every one of them.
TEST(LinkOnABus, ASlaveDeafJustAfterItsReplyHearsEveryRequest) {
    sim::Options options = Profile("th-display");
    options.deafAfterReply = 3ms;
    Bench bench(options);
    ASSERT_TRUE(bench.Ready());
    int good = 0;
    ReadAlternately(bench, 20, good);
    EXPECT_EQ(good, 20);
}

// A device behind a port faster than its baud rate (a USB device, a virtual COM port, a
// bridge) answers sooner than its request could have crossed the line at the set speed: every
// reply is taken all the same, and discovery finds the device.
TEST(LinkOnABus, APortFasterThanItsBaudLosesNoReply) {
    for (const std::uint32_t baud : {1200U, 9600U, 115200U}) {
        SCOPED_TRACE(baud);
        sim::Options options = Profile("th-display");
        options.usb = true;
        Bench bench(options, baud);
        ASSERT_TRUE(bench.Ready());
        int good = 0;
        ReadAlternately(bench, 6, good);
        EXPECT_EQ(good, 6);

        bench.link.Close();
        const DiscoveryResult found = DiscoverDevice(bench.link, bench.device.DevicePath(), {});
        EXPECT_EQ(found.outcome, DiscoveryResult::Outcome::Found) << found.error;
        EXPECT_EQ(bench.link.Address(), options.address);
    }
}

TEST(LinkOnABus, OnANoisyLineEveryValueTakenIsTheOneAskedFor) {
    sim::Options options = Profile("th-display");
    options.noiseRate = 0.3;
    options.seed = 7;
    Bench bench(options, 115200);
    ASSERT_TRUE(bench.Ready());
    int good = 0;
    ReadAlternately(bench, 60, good);
    EXPECT_GT(good, 20);
    EXPECT_LT(good, 60);
    const LinkCounters c = bench.link.Traffic().Counters();
    EXPECT_EQ(c.good, static_cast<std::uint64_t>(good));
    EXPECT_GT(c.checkErrors, 0u);
}

// A reply sent twice in a row (a repeater): the copy is no answer to the next request, which
// reads a register of another value with a reply of the same shape.
TEST(LinkOnABus, AReplySentTwiceIsNotTakenForTheNextOne) {
    for (const std::uint32_t baud : {9600U, 115200U}) {
        SCOPED_TRACE(baud);
        Bench bench(Profile("th-display"), baud);
        ASSERT_TRUE(bench.Ready());
        const std::vector<std::uint8_t> reply48{1, 3, 2, 0x04, 0x57, 0xFB, 0x7A};  // 1111
        for (int i = 0; i < 5; ++i) {
            bench.device.SetRegisterFault(48, sim::Fault::Garbage(reply48).Times(1));
            int good = 0;
            ReadAlternately(bench, 2, good);
        }
    }
}

// Every kind of bad line at once, very late replies 2 to 5 of the link's timeouts late among
// them: no value is taken unless it is the one asked for.
TEST(LinkOnABus, OnAChaoticLineEveryValueTakenIsTheOneAskedFor) {
    sim::Options options = Profile("th-display");
    options.chaos = sim::ChaosOptions{
        .seed = 3, .rate = 0.5, .delay = 150ms, .masterTimeout = kMinReplyTimeout};
    Bench bench(options, 115200);
    ASSERT_TRUE(bench.Ready());
    bench.link.SetOptions(LinkOptions{.replyTimeout = kMinReplyTimeout, .retries = 0});
    int good = 0;
    ReadAlternately(bench, 60, good);
    EXPECT_GT(good, 10);
}

TEST(LinkOnABus, RetriesTakeTheAnswerToTheRepeatedRequest) {
    Bench bench(Profile("th-display"));
    ASSERT_TRUE(bench.Ready());
    LinkOptions options;
    options.retries = 2;
    bench.link.SetOptions(options);
    bench.device.SetRegister(48, 1234);
    bench.device.SetFault(sim::Fault::NoReply().Times(2));
    std::uint16_t value = 0;
    EXPECT_EQ(bench.client.ReadReg16(48, value), RegisterOutcome::Ok);
    EXPECT_EQ(value, 1234);
    EXPECT_EQ(bench.link.Traffic().Counters().requests, 3u);
    // A refusal is the device's answer: it is not asked again.
    bench.device.SetFault(sim::Fault::Exception(2));
    EXPECT_EQ(bench.client.ReadReg16(48, value), RegisterResult::Refused(2));
    EXPECT_EQ(bench.link.Traffic().Counters().requests, 4u);
}

TEST(LinkOnABus, AnEchoingAdapterIsFilteredForEveryKindOfRequest) {
    sim::Options options = Profile("th-display");
    options.echo = true;
    Bench bench(options);
    ASSERT_TRUE(bench.Ready());
    std::uint16_t value = 0;
    bench.device.SetRegister(48, 300);
    ASSERT_EQ(bench.client.ReadReg16(48, value), RegisterOutcome::Ok);
    EXPECT_EQ(value, 300);
    EXPECT_TRUE(bench.link.EchoFiltered());
    EXPECT_EQ(bench.client.WriteReg16(48, 310), RegisterOutcome::Ok);
    EXPECT_EQ(bench.device.GetRegister(48), 310);
    const std::uint16_t words[2] = {320, 20};
    EXPECT_EQ(bench.client.WriteRegs(48, 2, words), RegisterOutcome::Ok);
    std::uint16_t back[2] = {};
    ASSERT_EQ(bench.client.ReadRegs(48, 2, back), RegisterOutcome::Ok);
    EXPECT_EQ(back[0], 320);
    EXPECT_EQ(back[1], 20);
    const LinkCounters c = bench.link.Traffic().Counters();
    EXPECT_EQ(c.good, c.requests);
}

// A write of one register before anything else was read: its echo and its answer are the same
// bytes. The echo is taken for the answer only while the port is not known to echo; once it
// is, the write waits for the device.
TEST(LinkOnABus, AWriteOnAKnownEchoingPortWaitsForTheDevice) {
    sim::Options options = Profile("th-display");
    options.echo = true;
    Bench bench(options);
    ASSERT_TRUE(bench.Ready());
    std::uint16_t value = 0;
    ASSERT_EQ(bench.client.ReadReg16(48, value), RegisterOutcome::Ok);
    bench.device.SetFault(sim::Fault::NoReply().Times(1));
    EXPECT_EQ(bench.client.WriteReg16(48, 123), RegisterOutcome::NoReply);
}

// Every page reads the same through an echoing adapter as without one.
TEST(LinkOnABus, EveryPageReadsThroughAnEchoingAdapter) {
    const PageCatalog& catalog = PageCatalog::Instance();
    int pages = 0;
    for (const sim::Profile& profile : sim::Profiles()) {
        for (int resource : profile.pages) {
            if (!catalog.IsBuilt(resource))
                continue;
            SCOPED_TRACE(std::to_string(resource) + " " + profile.name);
            std::map<bool, LinkCounters> seen;
            for (bool echo : {false, true}) {
                sim::Options options = Profile(profile.name.c_str());
                options.echo = echo;
                options.turnaround = 500us;
                Bench bench(options, 115200);
                ASSERT_TRUE(bench.Ready());
                std::unique_ptr<CDevicePage> page = catalog.Create(resource);
                MessageRecorder messages;
                messages.Attach(page->Model());
                messages.AnswerQuestions(false);
                page->AttachLink(&bench.link);
                page->OnInit();
                page->Refresh();
                seen[echo] = bench.link.Traffic().Counters();
                EXPECT_EQ(bench.link.EchoFiltered(), echo && seen[echo].requests != 0);
            }
            EXPECT_EQ(seen[true], seen[false]);
            ++pages;
        }
    }
    EXPECT_GT(pages, 50);
}

TEST(LinkOnABus, AScanFindsExactlyTheDevicesOnTheBus) {
    sim::Options options = Profile("th-display");
    options.addresses = {3, 17, 200};
    Bench bench(options, 115200);
    ASSERT_TRUE(bench.Ready());
    LinkOptions fast;
    fast.replyTimeout = 100ms;
    bench.link.SetOptions(fast);
    bench.device.SetFault(sim::Fault::Exception(2));  // still an answer: the device is there
    std::atomic<bool> stop{false};
    std::vector<ScanStep> steps;
    const auto found = [&](int from, int to) {
        return ScanBus(
            bench.link, from, to, [&](const ScanStep& s) { steps.push_back(s); }, stop);
    };
    EXPECT_EQ(found(1, 20), (std::vector<std::uint8_t>{3, 17}));
    ASSERT_EQ(steps.size(), 20u);
    EXPECT_EQ(steps.back().done, 20);
    EXPECT_TRUE(steps[2].present);
    EXPECT_EQ(found(198, 202), (std::vector<std::uint8_t>{200}));
    EXPECT_EQ(bench.link.Address(), 1) << "the link's own address is kept";

    stop = true;
    steps.clear();
    EXPECT_TRUE(found(1, 20).empty());
    EXPECT_TRUE(steps.empty());
}

// The connection row decides where every request goes: port, speed, address, timeout,
// retries and frame gap, with no discovery.
TEST(ManualConnection, EveryRequestGoesWhereTheRowSays) {
    sim::Options options = Profile("th-display");
    options.address = 7;
    options.baudRate = 19200;
    sim::Simulator device;
    ASSERT_TRUE(device.Start(options).ok());
    device.SetRegister(48, 255);

    CMainDlg dialog([](int r) { return PageCatalog::Instance().Create(r); });
    MessageRecorder recorder;
    recorder.Attach(dialog.Model());
    dialog.OnInitDialog({{device.DevicePath(), ""}});
    FormModel& row = dialog.Model();
    row.SetText(kComboLinkBaud, "19200");
    row.SetSelection(kComboParity, 2);
    row.SetSelection(kComboStopBits, 1);
    row.SetText(kEditLinkAddress, "7");
    row.SetText(kEditTimeout, "800");
    row.SetSelection(kComboRetries, 2);
    row.SetText(kEditFrameGap, "20");
    dialog.OnConnect();
    ASSERT_TRUE(recorder.Messages().empty()) << recorder.Messages()[0].text;
    ASSERT_TRUE(dialog.Link().IsOpen());
    EXPECT_EQ(dialog.Link().Port().BaudRate(), 19200u);
    EXPECT_EQ(dialog.Link().Port().Parity(), 2);
    EXPECT_EQ(dialog.Link().Port().StopBits(), 2);
    EXPECT_EQ(dialog.Link().Options().replyTimeout, 800ms);
    EXPECT_EQ(dialog.Link().Options().retries, 2u);
    EXPECT_EQ(dialog.Link().Options().frameGap, 20ms);
    EXPECT_FALSE(dialog.Link().Port().Rs485Direction());
    EXPECT_TRUE(dialog.Model().Enabled(kButtonSetAddress));

    // A page of the dialog reads from address 7 at 19200.
    CDevicePage* page = dialog.VisibleDevicePage();
    ASSERT_NE(page, nullptr);
    device.ClearLog();
    page->Refresh();
    ASSERT_FALSE(device.Log().empty());
    for (const sim::LogEntry& e : device.Log()) {
        EXPECT_EQ(e.request.at(0), 7);
        EXPECT_EQ(e.lineBaudRate, 19200u);
    }

    // The address and the frame gap take effect at once; the speed and RTS direction control
    // wait for "连接", and the row says so.
    row.SetText(kEditLinkAddress, "8");
    row.SetText(kEditFrameGap, "1000");
    row.SetText(kComboLinkBaud, "9600");
    dialog.ApplyConnectionEdits();
    EXPECT_EQ(dialog.Link().Address(), 8);
    EXPECT_EQ(dialog.Link().Options().frameGap, 1000ms);
    EXPECT_EQ(dialog.Link().Port().BaudRate(), 19200u);
    EXPECT_FALSE(row.Text(kStaticConnectionHint).empty());
    row.SetText(kComboLinkBaud, "19200");
    dialog.ApplyConnectionEdits();
    EXPECT_TRUE(row.Text(kStaticConnectionHint).empty());
    row.SetChecked(kCheckRtsDirection, true);
    dialog.ApplyConnectionEdits();
    EXPECT_FALSE(row.Text(kStaticConnectionHint).empty());
    EXPECT_FALSE(dialog.Link().Port().Rs485Direction());
    row.SetChecked(kCheckRtsDirection, false);
    dialog.ApplyConnectionEdits();
    EXPECT_TRUE(row.Text(kStaticConnectionHint).empty());

    dialog.OnDisconnect();
    EXPECT_FALSE(dialog.Link().IsOpen());
}

TEST(ManualConnection, AFieldThatHoldsNoValidValueSaysWhichAndOpensNothing) {
    CMainDlg dialog([](int r) { return PageCatalog::Instance().Create(r); });
    MessageRecorder recorder;
    recorder.Attach(dialog.Model());
    dialog.OnInitDialog({{"/dev/ttyDOESNOTEXIST", ""}});
    const struct {
        int field;
        const char* text;
        const char* message;
    } cases[] = {
        {kComboLinkBaud, "96OO", "波特率错误"},
        {kEditLinkAddress, "0", "地址不能为0"},
        {kEditLinkAddress, "256", "地址范围1-255"},
        {kEditTimeout, "50", "超时范围100-5000毫秒"},
        {kEditTimeout, "", "超时范围100-5000毫秒"},
        {kEditFrameGap, "1001", "帧间隔范围0-1000毫秒"},
        {kEditFrameGap, "-1", "帧间隔范围0-1000毫秒"},
        {kEditFrameGap, "", "帧间隔范围0-1000毫秒"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        dialog.ShowConnection(ConnectionChoice{"/dev/ttyDOESNOTEXIST"});
        recorder.Clear();
        dialog.Model().SetText(c.field, c.text);
        dialog.OnConnect();
        ASSERT_EQ(recorder.Messages().size(), 1u);
        EXPECT_EQ(recorder.Messages()[0].text, c.message);
        EXPECT_FALSE(dialog.Link().IsOpen());
    }
    // A valid row on a port that is not there: the reason, nothing open.
    dialog.ShowConnection(ConnectionChoice{"/dev/ttyDOESNOTEXIST"});
    recorder.Clear();
    dialog.OnConnect();
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].text, "串口打开失败");
    EXPECT_FALSE(dialog.Model().Text(kStaticStatus).empty());
}

// A pseudo-terminal has no RS-485 mode: with "RTS 控制收发方向" ticked, neither "连接" nor
// "测试波特率" opens it, and the status line names the port and what to do.
TEST(ManualConnection, RtsDirectionThePortCannotDoOpensNothingAndSaysWhy) {
    sim::Simulator device;
    ASSERT_TRUE(device.Start(Profile("th-display")).ok());
    CMainDlg dialog([](int r) { return PageCatalog::Instance().Create(r); });
    MessageRecorder recorder;
    recorder.Attach(dialog.Model());
    dialog.OnInitDialog({{device.DevicePath(), ""}});
    dialog.Model().SetChecked(kCheckRtsDirection, true);
    const std::string reason =
        "串口 " + device.DevicePath() + " 不支持 RS-485 收发方向控制，请取消“RTS 控制收发方向”";
    for (const auto open : {&CMainDlg::OnConnect, &CMainDlg::OnTestBaud}) {
        recorder.Clear();
        (dialog.*open)();
        EXPECT_FALSE(dialog.Link().IsOpen());
        EXPECT_EQ(dialog.Model().Text(kStaticStatus), reason);
        ASSERT_EQ(recorder.Messages().size(), 1u);
        EXPECT_EQ(recorder.Messages()[0].text, "串口打开失败");
    }
    // Unticked, the same port opens.
    dialog.Model().SetChecked(kCheckRtsDirection, false);
    dialog.OnConnect();
    EXPECT_TRUE(dialog.Link().IsOpen());
    EXPECT_FALSE(dialog.CurrentChoice().rtsDirection);
}

TEST(ManualConnection, DiscoveryFillsTheRowIn) {
    sim::Options options = Profile("th-display");
    options.address = 5;
    options.baudRate = 38400;
    sim::Simulator device;
    ASSERT_TRUE(device.Start(options).ok());
    CMainDlg dialog([](int r) { return PageCatalog::Instance().Create(r); });
    MessageRecorder recorder;
    recorder.Attach(dialog.Model());
    dialog.OnInitDialog({{device.DevicePath(), ""}});
    dialog.Model().SetText(kEditLinkAddress, "99");
    dialog.OnTestBaud();
    EXPECT_EQ(dialog.Model().Text(kComboLinkBaud), "38400");
    EXPECT_EQ(dialog.Model().Text(kEditLinkAddress), "5");
    EXPECT_EQ(dialog.Link().Address(), 5);
    dialog.ApplyConnectionEdits();
    EXPECT_TRUE(dialog.Model().Text(kStaticConnectionHint).empty());
}

}  // namespace
