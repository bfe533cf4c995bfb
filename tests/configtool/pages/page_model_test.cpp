// The shared page model on a page made up for the test, against the simulator's generic
// device (every register answers): value combos, per-item row overrides, read groups,
// calibration commands, block transfers and reports. Each case checks the frame the device
// saw and what the page shows.

#include <gtest/gtest.h>

#include "pages/analog_master_page.h"
#include "pages/generic_page.h"
#include "pages/page_rows.h"
#include "pages/probe_pages.h"
#include "pages/radar_flow_page.h"
#include "pages/water_quality_pages.h"
#include "simulated_device.h"

namespace {

// The tests act as a user would: they put text or a selection into the form model, click a control
// by its id, then compare the device's registers, its request log and the recorded messages with
// what the page's description implies. MadeUpPage and MadeUpBlocks build that description, and
// PageModelTest joins a new page to a simulated device for each of its tests. The log and the
// message recorder are shared by the steps of a test, so a step has to take or clear what the one
// before left. The last test uses the same device with real catalogue pages and answers their
// confirmation questions.
constexpr int kCombo = 2000;
constexpr int kValue = 2001, kValueRead = 2002, kValueSet = 2003;
constexpr int kChoice = 2004, kChoiceRead = 2005, kChoiceSet = 2006;
constexpr int kQuiet = 2007, kGroup = 2008, kLive = 2009;
constexpr int kCalField = 2010, kPointCal = 2011, kSolutionCal = 2012, kSolutionCal16 = 2013;
constexpr int kBlockA = 2014, kBlockB = 2015, kBlockC = 2016, kBlockRead = 2017, kBlockSet = 2018;
constexpr int kFixed = 2019, kUnit = 2020;

// The registers are kept apart so that a wrong one shows up: the value row uses 10, or 11 once the
// second combo item is chosen, the choice row 20 and the quiet row 30.
PageDescription MadeUpPage() {
    PageDescription d;
    d.resource = 9001;
    RowDesc value = SetRow("值", "", kValue, kValueRead, kValueSet, S16(10), Scaled16(10));
    value.unitId = kUnit;
    RowDesc choice = SetRow("方式", "", kChoice, kChoiceRead, kChoiceSet, U16(20), WriteChoice(20));
    // Labels and register values pair up by position, with a gap at 3. The empty label's -1 equals
    // no unsigned register value, so it serves as the item for "nothing known", and choosing it
    // gives a set nothing to write.
    choice.choice = ChoiceDesc{{"", "矩形", "圆形", "梯形", "不规则截面"}, {-1, 0, 1, 2, 4}};
    RowDesc quiet = QueryRow("静", "", kQuiet, 0, U16(30));
    // A failed read of this row adds no message, which the read group test relies on.
    quiet.quietRead = true;
    d.rows = {value, choice, quiet};
    // The group reads in this order, quiet row first, so with two faults queued the second one
    // hits the value row.
    d.readGroups = {{kGroup, {kQuiet, kValue}}};

    ComboDesc type;
    type.id = kCombo;
    type.label = "传感器类型";
    type.items = {"甲", "乙"};
    // Blanking differs from clearing: a blanked field shows a single space, a cleared one an empty
    // text.
    ItemEffect second{.item = "乙", .disable = {kChoiceRead}, .blank = {kChoice}};
    second.texts = {{kUnit, "mg/L"}};
    // Replaces both directions of the value row while this item is selected. Raw 1234 in register
    // 11 then shows as 12.34, and a typed -0.07 is written as -7.
    second.rows = {{kValue, S16(11, 0.01, 2), Scaled16(11, 100)}};
    // Narrows a refresh to the value row, in place of the live box's own list of value and quiet
    // row.
    second.refresh = std::vector<int>{kValue};
    type.effects = {{.item = "甲", .enable = {kChoiceRead}}, second};
    type.otherwise = ItemEffect{.clear = {kValue}};
    // Unchecking the live box enables the buttons it governs, among them kChoiceRead, which the
    // second item keeps disabled. Applying the item again afterwards restores that.
    type.reapplyOnLiveUncheck = true;
    d.combos = {type};
    // The first list holds the buttons disabled while the box is checked, the second the rows a
    // refresh reads unless the selected item names its own.
    d.live = LiveBox(kLive, "自动", {kValueRead, kChoiceRead}, {kValue, kQuiet});

    // Sends two registers in one frame: the point number, then the typed value times 100. For 1.5
    // that is 2 in register 4112 and 150 in 4113.
    CommandDesc point{.button = kPointCal,
                      .text = "校准",
                      .kind = CommandKind::PointCalibration,
                      .reg = 4112,
                      .field = kCalField,
                      .factor = 100,
                      .point = 2};
    // With a wide value the frame has three registers: the point, then the high and the low word
    // of a signed 32-bit number.
    CommandDesc solution{.button = kSolutionCal,
                         .text = "设置",
                         .kind = CommandKind::StandardSolution,
                         .reg = 288,
                         .wide = true,
                         .field = kCalField,
                         .point = 1,
                         .report = Texts(FormMessage{"写入成功", "", MessageIcon::Exclamation},
                                         {"写入失败!", "", MessageIcon::Exclamation})};
    // The same command with a 16-bit value, so its frame is one register shorter.
    CommandDesc solution16 = solution;
    solution16.button = kSolutionCal16;
    solution16.wide = false;
    CommandDesc fixed{.button = kFixed,
                      .text = "清零",
                      .reg = 80,
                      .value = 0x5A5A,
                      .report = WrittenOrFailedWarning()};
    d.commands = {point, solution, solution16, fixed};
    return d;
}

// The fields fill the five registers without a gap: one word at offset 0, a float at 1 and 2, an
// unsigned 32-bit value at 3 and 4. A changed format means changing the later offsets and the
// count too.
std::vector<BlockDesc> MadeUpBlocks() {
    BlockDesc b;
    b.readButton = kBlockRead;
    b.setButton = kBlockSet;
    b.reg = 100;
    b.count = 5;
    b.fields = {{kBlockA, 0, WordFormat::S16, 0.1, 1, 10},
                {kBlockB, 1, WordFormat::Float, 1.0, 2},
                {kBlockC, 3, WordFormat::U32}};
    return {b};
}

class PageModelTest : public ::testing::Test {
  protected:
    // The link and the recorder are attached before OnInit, so initialisation already runs with
    // both in place.
    PageModelTest() : page(MadeUpPage(), MadeUpBlocks()) {
        page.AttachLink(&link.link);
        recorder.Attach(page.Model());
        page.OnInit();
    }
    FormModel& Form() { return page.Model(); }
    // Setting the selection in the model is followed by the page's handler, which applies the
    // item's effects as a user's choice would.
    void Select(int item) {
        Form().SetSelection(kCombo, item);
        page.OnSelectionChanged(kCombo);
    }
    std::vector<FormMessage> TakeMessages() {
        auto m = recorder.Messages();
        recorder.Clear();
        return m;
    }
    // The requests the device saw since the last call, as (function, register, count).
    std::vector<SimulatedDevice::Request> TakeRequests(std::size_t expected) {
        // Waits for the expected number of requests before the log is cleared. Pass the true
        // number, or a late frame ends up in the next step's log.
        auto seen = link.Requests(expected);
        link.device.ClearLog();
        return seen;
    }

    // Declared before the page, which holds a pointer into it, so the link is built first and
    // destroyed last.
    SimulatedDevice link{"generic"};
    CGenericPage page;
    MessageRecorder recorder;
};

using Requests = std::vector<SimulatedDevice::Request>;
const FormMessage kInputError{"参数输入错误!", "警告", MessageIcon::Exclamation};
const FormMessage kNotEmpty{"输入内容不能为空", "警告", MessageIcon::Exclamation};

TEST_F(PageModelTest, ValueComboReadsAndWritesThroughItsMap) {
    ASSERT_TRUE(link.Ready());
    struct Case {
        std::uint16_t value;
        int selected;
    };
    // 0→矩形, 1→圆形, 2→梯形, 4→不规则截面; 3 and anything else have no item.
    for (const Case& c : {Case{0, 1}, Case{2, 3}, Case{4, 4}, Case{3, 0}, Case{0xFFFF, 0}}) {
        SCOPED_TRACE(c.value);
        // Item 2 is not the expected result of any case, so a read that leaves the selection alone
        // fails each of them.
        Form().SetSelection(kChoice, 2);
        link.device.SetRegister(20, c.value);
        page.OnCommand(kChoiceRead);
        EXPECT_EQ(Form().Selection(kChoice), c.selected);
    }
    TakeRequests(5);  // the device logs a frame after its reply: wait for the reads
    Form().SetSelection(kChoice, 4);
    page.OnCommand(kChoiceSet);
    EXPECT_EQ(link.device.GetRegister(20), 4);
    EXPECT_EQ(TakeRequests(1), (Requests{{6, 20, 1}}));
    EXPECT_EQ(TakeMessages(),
              (std::vector<FormMessage>{{"写入成功", "", MessageIcon::Information}}));

    // A failed read shows the empty item, and a set of the empty item sends nothing.
    link.device.SetFault(sim::Fault::NoReply().Times(1));
    Form().SetSelection(kChoice, 2);
    page.OnCommand(kChoiceRead);
    EXPECT_EQ(Form().Selection(kChoice), 0);
    // Takes the failed read's request out of the log, so that the empty log checked below speaks
    // for the refused set alone.
    TakeRequests(1);
    page.OnCommand(kChoiceSet);
    EXPECT_EQ(TakeMessages(),
              (std::vector<FormMessage>{{"读取格式错误", "警告", MessageIcon::Exclamation},
                                        kInputError}));
    EXPECT_TRUE(link.device.Log().empty());
}

TEST_F(PageModelTest, AnItemMovesARowAndChangesWhatTheBoxRefreshes) {
    ASSERT_TRUE(link.Ready());
    // 0xFFFB is -5 as a signed word and shows as -0.5 at one decimal. Register 11 holds a
    // different number, so reading the wrong register cannot pass.
    link.device.SetRegisters(10, {0xFFFB, 1234});
    Select(0);
    page.OnCommand(kValueRead);
    EXPECT_EQ(Form().Text(kValue), "-0.5");
    EXPECT_EQ(TakeRequests(1), (Requests{{3, 10, 1}}));

    Select(1);
    EXPECT_EQ(Form().Text(kUnit), "mg/L");
    EXPECT_EQ(Form().Text(kChoice), " ");
    EXPECT_FALSE(Form().Enabled(kChoiceRead));
    page.OnCommand(kValueRead);
    EXPECT_EQ(Form().Text(kValue), "12.34");
    Form().SetText(kValue, "-0.07");
    page.OnCommand(kValueSet);
    // -0.07 times 100 is -7, stored in two's complement as 0xFFF9.
    EXPECT_EQ(link.device.GetRegister(11), 0xFFF9);
    EXPECT_EQ(TakeRequests(2), (Requests{{3, 11, 1}, {6, 11, 1}}));
    page.Refresh();  // this item refreshes the value alone, from its own register
    EXPECT_EQ(TakeRequests(1), (Requests{{3, 11, 1}}));

    // An item the page does not know takes the "otherwise" effect.
    Form().SetItems(kCombo, {"甲", "乙", "丙"});
    Select(2);
    EXPECT_EQ(Form().Text(kValue), "");
    TakeMessages();
}

TEST_F(PageModelTest, UncheckingTheBoxAppliesTheTypeAgain) {
    ASSERT_TRUE(link.Ready());
    Select(1);
    Form().SetChecked(kLive, true);
    page.OnCommand(kLive);
    EXPECT_FALSE(Form().Enabled(kValueRead));
    Form().SetChecked(kLive, false);
    page.OnCommand(kLive);
    EXPECT_TRUE(Form().Enabled(kValueRead));
    EXPECT_FALSE(Form().Enabled(kChoiceRead)) << "the item disables it, the box gave it back";
}

TEST_F(PageModelTest, AReadGroupShowsOnlyTheLastFailureAndQuietRowsNone) {
    ASSERT_TRUE(link.Ready());
    // One fault for each read of the group. The quiet row uses up the first without a message, so
    // the single message comes from the value row.
    link.device.SetFault(sim::Fault::NoReply().Times(2));
    page.OnCommand(kGroup);
    EXPECT_EQ(TakeMessages(),
              (std::vector<FormMessage>{{"读取格式错误", "警告", MessageIcon::Exclamation}}));

    // Bound to register 30, so the quiet read fails while the value read from register 10 succeeds
    // and shows 7 as 0.7.
    link.device.SetRegisterFault(30, sim::Fault::NoReply().Times(1));
    link.device.SetRegister(10, 7);
    page.OnCommand(kGroup);
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(Form().Text(kQuiet), "");
    EXPECT_EQ(Form().Text(kValue), "0.7");
}

TEST_F(PageModelTest, PointCalibration) {
    ASSERT_TRUE(link.Ready());
    struct Case {
        const char* text;
        std::vector<FormMessage> messages;
        std::vector<std::uint16_t> written;  // 4112, 4113; empty: nothing sent
    };
    const FormMessage ok{"写入成功", "", MessageIcon::Information};
    // The product is truncated, not rounded: 0.29 times 100 lies just below 29 in binary floating
    // point and goes out as 28. 655.35 gives 65535, the largest value one register holds, so
    // 655.36 is refused. A product of zero counts as no input, while negative and too large values
    // count as wrong input.
    const Case cases[] = {
        {"1.5", {ok}, {2, 150}},       {"0.29", {ok}, {2, 28}},    {"655.35", {ok}, {2, 65535}},
        {"0", {kNotEmpty}, {}},        {"", {kNotEmpty}, {}},      {"abc", {kNotEmpty}, {}},
        {"0.001", {kNotEmpty}, {}},  // the product truncates to 0
        {"655.36", {kInputError}, {}}, {"700", {kInputError}, {}}, {"-1", {kInputError}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Zeroed for each case, so values written by the previous case cannot satisfy the checks.
        link.device.SetRegisters(4112, {0, 0});
        link.device.ClearLog();
        Form().SetText(kCalField, c.text);
        page.OnCommand(kPointCal);
        EXPECT_EQ(TakeMessages(), c.messages);
        if (c.written.empty()) {
            EXPECT_TRUE(link.device.Log().empty());
        } else {
            EXPECT_EQ(TakeRequests(1), (Requests{{16, 4112, 2}}));
            EXPECT_EQ(link.device.GetRegister(4112), c.written[0]);
            EXPECT_EQ(link.device.GetRegister(4113), c.written[1]);
        }
    }
}

TEST_F(PageModelTest, StandardSolutionCalibrationWritesThePointAndTheValue) {
    ASSERT_TRUE(link.Ready());
    Form().SetText(kCalField, "-70000");
    page.OnCommand(kSolutionCal);
    EXPECT_EQ(TakeRequests(1), (Requests{{16, 288, 3}}));
    EXPECT_EQ(link.device.GetRegister(288), 1);
    // -70000 is 0xFFFEEE90 in 32 bits, sent high word first.
    EXPECT_EQ(link.device.GetRegister(289), 0xFFFE);
    EXPECT_EQ(link.device.GetRegister(290), 0xEE90);
    EXPECT_EQ(TakeMessages(),
              (std::vector<FormMessage>{{"写入成功", "", MessageIcon::Exclamation}}));

    Form().SetText(kCalField, "-250");  // mV
    page.OnCommand(kSolutionCal16);
    EXPECT_EQ(TakeRequests(1), (Requests{{16, 288, 2}}));
    // -250 as a signed 16-bit word, now directly after the point number.
    EXPECT_EQ(link.device.GetRegister(289), 0xFF06);
    TakeMessages();

    // No number: no calibration against a zero standard. A typed 0 is a standard too.
    Form().SetText(kCalField, "x");
    page.OnCommand(kSolutionCal);
    EXPECT_EQ(TakeMessages(), std::vector<FormMessage>{kNotEmpty});
    EXPECT_TRUE(link.device.Log().empty());
    Form().SetText(kCalField, "0");
    page.OnCommand(kSolutionCal);
    EXPECT_EQ(TakeRequests(1), (Requests{{16, 288, 3}}));

    // The success message of the typed 0 has not been taken yet, so the check below sees it first
    // and the failure second.
    link.device.SetFault(sim::Fault::Exception(4).Times(1));
    page.OnCommand(kSolutionCal);
    EXPECT_EQ(TakeMessages(),
              (std::vector<FormMessage>{{"写入成功", "", MessageIcon::Exclamation},
                                        {"写入失败!", "", MessageIcon::Exclamation}}));
}

// The texts come from the command's own report: even a success carries the warning title and the
// exclamation icon, unlike the information message of an ordinary set.
TEST_F(PageModelTest, FixedCommandReportsWithItsOwnTexts) {
    ASSERT_TRUE(link.Ready());
    page.OnCommand(kFixed);
    EXPECT_EQ(link.device.GetRegister(80), 0x5A5A);
    link.device.SetFault(sim::Fault::NoReply().Times(1));
    page.OnCommand(kFixed);
    EXPECT_EQ(TakeMessages(),
              (std::vector<FormMessage>{{"写入成功", "警告", MessageIcon::Exclamation},
                                        {"写入失败", "警告", MessageIcon::Exclamation}}));
}

TEST_F(PageModelTest, BlockReadFillsItsFieldsOnlyFromAWholeReply) {
    ASSERT_TRUE(link.Ready());
    // One word for each register of the block: 0xFFF6 is -10 and shows as -1.0, 0x3FC00000 is the
    // float 1.5, and 0x00010000 is 65536.
    link.device.SetRegisters(100, {0xFFF6, 0x3FC0, 0x0000, 0x0001, 0x0000});
    page.OnCommand(kBlockRead);
    EXPECT_EQ(Form().Text(kBlockA), "-1.0");
    EXPECT_EQ(Form().Text(kBlockB), "1.50");
    EXPECT_EQ(Form().Text(kBlockC), "65536");
    EXPECT_EQ(TakeRequests(1), (Requests{{3, 100, 5}}));

    // The fields still hold the values of the good read, so the empty texts expected below prove
    // that a short reply clears them instead of leaving old or partly updated values.
    link.device.SetFault(sim::Fault::ShortReply(2).Times(1));
    page.OnCommand(kBlockRead);
    for (int f : {kBlockA, kBlockB, kBlockC})
        EXPECT_EQ(Form().Text(f), "") << f;
    EXPECT_EQ(TakeMessages(),
              (std::vector<FormMessage>{{"读取格式错误", "警告", MessageIcon::Exclamation}}));
}

TEST_F(PageModelTest, BlockWriteSendsEveryFieldOrNothing) {
    ASSERT_TRUE(link.Ready());
    Form().SetText(kBlockA, "-1.5");
    Form().SetText(kBlockB, "1.25");
    Form().SetText(kBlockC, "70000");
    link.device.ClearLog();
    page.OnCommand(kBlockSet);
    EXPECT_EQ(TakeRequests(1), (Requests{{16, 100, 5}}));
    // -1.5 times 10 is -15, or 0xFFF1; 1.25 is the float 0x3FA00000; 70000 is 0x00011170. Both
    // two-word values go high word first.
    const std::vector<std::uint16_t> written = {0xFFF1, 0x3FA0, 0, 0x0001, 0x1170};
    for (std::uint16_t i = 0; i < written.size(); ++i)
        EXPECT_EQ(link.device.GetRegister(static_cast<std::uint16_t>(100 + i)), written[i]);
    EXPECT_EQ(TakeMessages(),
              (std::vector<FormMessage>{{"写入成功", "", MessageIcon::Information}}));

    // The other two fields keep valid texts, so one empty field is enough to hold back the whole
    // frame.
    Form().SetText(kBlockB, "");
    page.OnCommand(kBlockSet);
    EXPECT_TRUE(link.device.Log().empty());
    EXPECT_EQ(TakeMessages(), std::vector<FormMessage>{kInputError});
}

}  // namespace

// A command that cannot be taken back asks first, naming the device's address and what it
// does; 取消 sends nothing, 确定 sends the command as before. Ordinary commands never ask.
TEST(DestructiveCommands, AskBeforeSending) {
    struct Case {
        int page;
        int button;
        const char* action;
        SimulatedDevice::Request request;
        int field = 0;  // typed into first, with `typed`
        const char* typed = "";
        int combo = 0;  // item chosen first
        int item = 0;
    };
    // The requests differ by kind of command: a fixed value goes to one register with function 6,
    // a point calibration takes two registers and a standard solution three, both with function
    // 16. Rows whose command needs a number or a chosen item supply it through the optional
    // members.
    const Case cases[] = {
        {298, 2646, "校准零点", {6, 1280, 1}},
        {298, 1732, "校准满量程", {6, 1281, 1}},
        {174, 1262, "雨量清零", {6, 0, 1}},
        {242, 1883, "雨量清零", {6, 55, 1}},
        {238, 1862, "零点校准", {6, 4097, 1}},
        {196, 1570, "清零操作", {6, 80, 1}},
        {240, 1879, "调零", {6, 80, 1}},
        {kRadarFlowPage, kButtonClearVolume, "清除水量", {6, 1001, 1}},
        {207, 1637, "满量程校准", {6, 4112, 1}},
        {211, 1658, "零点校准", {16, 4096, 2}},
        {211, 1660, "校准一", {16, 4096, 2}, 1659, "1.5"},
        {kAmmoniaPage, 1670, "恢复出厂", {6, 128, 1}},
        {279, 2257, "标准溶液校准第一点", {16, 288, 3}, 2255, "1413"},
        {kAnalogMasterPage, 2054, "进入工作模式", {6, 84, 1}},
        {kTiltPage,
         tilt::kSetCalibration,
         "Z轴零点校准",
         {6, 84, 1},
         0,
         "",
         tilt::kCalibrationCombo,
         1},
    };
    SimulatedDevice link("generic");
    ASSERT_TRUE(link.Ready());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // A new page for each case, so typed texts, selections and messages do not carry over,
        // while the device stays the same.
        TestPage page(c.page);
        if (c.field != 0)
            page.Model().SetText(c.field, c.typed);
        if (c.combo != 0) {
            page.Model().SetSelection(c.combo, c.item);
            page.page->OnSelectionChanged(c.combo);
        }
        // The whole message is compared, so a change in the wording, the title or the address
        // shown fails the case.
        const FormMessage question{std::string("确定要对地址 1 的设备执行“") + c.action + "”吗？",
                                   "Ravelto", MessageIcon::Question, true};
        link.device.ClearLog();
        page.messages.AnswerQuestions(false);
        page.Click(c.button);
        // The device logs a frame after its reply, so an empty log right after the click would
        // prove little. The short wait gives an unwanted frame time to appear.
        EXPECT_FALSE(link.device.WaitForLog(1, std::chrono::milliseconds(100)));
        EXPECT_EQ(page.messages.Messages(), std::vector<FormMessage>{question});

        // Without this the refused question would still be first in the list, and the check on the
        // second click would pass even if nothing was asked.
        page.messages.Clear();
        page.messages.AnswerQuestions(true);
        page.Click(c.button);
        EXPECT_EQ(link.Requests(1), std::vector<SimulatedDevice::Request>{c.request});
        const std::vector<FormMessage> seen = page.messages.Messages();
        ASSERT_FALSE(seen.empty());
        // Only the first message is compared, because the report that follows the question differs
        // from command to command.
        EXPECT_EQ(seen.front(), question);
    }
    // Reading and setting an ordinary value asks nothing.
    TestPage page(298);
    // Page 298 also has two of the destructive buttons above, so this shows that the question
    // belongs to the command and not to the page.
    page.Model().SetText(2643, "5");
    page.Click(2642);
    EXPECT_EQ(page.messages.Messages(),
              (std::vector<FormMessage>{{"写入成功", "", MessageIcon::Information}}));
}
