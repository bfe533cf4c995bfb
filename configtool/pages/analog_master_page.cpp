/*
 * Runs the settings page of a four-channel module that polls slaves: a mode line, a grid of
 * per-channel settings and a range group. The kGrid table is the common source: Layout draws its
 * lines, AdjustRows describes them as rows, and the read and write methods take their registers
 * from it. OnCommand sends each button id to one method, which moves values between form_ and the
 * module through client_. The page remembers nothing between clicks, so ReadRanges fetches the
 * data types again before it interprets the limits. The grid's write methods check all four
 * channels before the first request goes out.
 */
#include "analog_master_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "description_rows.h"
#include "modbus/number_text.h"
#include "modbus/word_order.h"

namespace {

constexpr int kModeCombo = 1998, kInterval = 1999, kTimeout = 2000, kRetries = 2001;
constexpr int kModeRead = 2002, kModeWrite = 2003, kWorkingMode = 2054;
// A grid line owns four consecutive control ids, one per channel, and its buttons follow: the
// enable combos are 2004..2007, read is 2008 and set 2009. The code computes a channel's control
// as first id + n, so the four must stay consecutive.
constexpr int kEnableCombo = 2004, kEnableRead = 2008, kEnableSet = 2009;
constexpr int kSlaveField = 2010, kSlaveRead = 2014, kSlaveSet = 2015;
constexpr int kFunctionCombo = 2016, kFunctionRead = 2020, kFunctionSet = 2021;
constexpr int kAddressField = 2022, kAddressRead = 2026, kAddressSet = 2027;
constexpr int kCountField = 2028, kCountRead = 2032, kCountSet = 2033;
constexpr int kOutputCombo = 2034, kOutputRead = 2038, kOutputSet = 2039;
constexpr int kTypeCombo = 2040, kUpperField = 2044, kLowerField = 2048;
constexpr int kRangeRead = 2052, kRangeSet = 2053;
// The mode line: mode, interval, timeout and retries in 80..83; 84 starts the working mode.
constexpr std::uint16_t kModeRegister = 80, kWorkingModeRegister = 84;

// The position in this list is the code in the data type register: 0..3 are 16-bit, 4..9 are
// 32-bit integers and 10..12 floats. RangeLimitText and WriteRanges choose the layout by these
// limits, so the order must not change, and kFirstFloatType has to stay the position of the first
// float name.
const char* const kDataTypes[] = {"16位无符号大端",         "16位无符号小端", "16位有符号大端",
                                  "16位有符号小端",         "32位无符号大端", "32位无符号小端",
                                  "32位无符号低Word高Byte", "32位有符号大端", "32位有符号小端",
                                  "32位有符号低Word高Byte", "float型大端",    "float型小端",
                                  "float型低Word高Byte"};
constexpr std::uint16_t kFirstFloatType = 10;

// The combos' items and the register value each stands for.
const ChoiceDesc kModeChoice{{"", "从站模式", "主站模式"}, {}, 1};
const ChoiceDesc kEnableChoice{{"", "关闭", "开启"}, {}, 1};
// The values are listed here because they are the function codes themselves, 3 and 4, and not
// positions in the list.
const ChoiceDesc kFunctionChoice{{"", "03", "04"}, {-1, 3, 4}};
// 0 is the module's own "not chosen": the empty function code item is written as 0.
constexpr std::uint16_t kFunctionNotChosen = 0;
const ChoiceDesc kOutputChoice{{"", "4-20mA", "0-5V", "0-10V"}, {-1, 1, 2, 3}};
const ChoiceDesc kTypeChoice = [] {
    // The empty first item moves every name down by one: the item at index 11 is code 10, the
    // first float type.
    ChoiceDesc choice{{""}, {}, 1};
    for (const char* t : kDataTypes)
        choice.items.push_back(t);
    return choice;
}();

void ShowFailure(Form& page) {
    page.Message(kWriteFailed.text, kWriteFailed.caption, kWriteFailed.icon);
}

void ShowWritten(Form& page) {
    page.Message(kWritten.text, kWritten.caption, kWritten.icon);
}

// A signed 16-bit typed value, as the module keeps addresses, counts and intervals.
std::optional<std::uint16_t> TypedSigned16(const Form& page, int field) {
    // The range is checked before the mask, so the mask only turns a negative number into its
    // two's complement word: -1 becomes 0xFFFF, while 40000 is refused and not wrapped.
    const auto value = ScaledTypedNumber(page.Text(field), 1, -32768, 32767);
    if (!value)
        return std::nullopt;
    return static_cast<std::uint16_t>(*value & 0xFFFF);
}

// A register address typed in hexadecimal ("1A2B", "0x1A2B"); its low 16 bits are kept, so
// 40001 is 0x0001 as the module has always taken it.
std::optional<std::uint16_t> TypedHex(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t");
    std::size_t end = text.find_last_not_of(" \t");
    if (begin == std::string::npos)
        return std::nullopt;
    std::string digits = text.substr(begin, end - begin + 1);
    // The prefix is cut only when something follows it. A bare "0x" keeps its x and is refused by
    // the digit check below.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        digits = digits.substr(2);
    // Both checks protect std::stoul, which throws on a text without digits or a number too large:
    // eight hex digits still fit a 32-bit unsigned long.
    if (digits.empty() || digits.size() > 8 ||
        digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(std::stoul(digits, nullptr, 16) & 0xFFFF);
}

}  // namespace

// Picks the interpretation of a register pair by data type code. The words 0xFFFF, 0xFFFF give
// "65535" for code 0 and "-1" for codes 2 and 3, which use the second word alone, and also "-1"
// for codes 4..9, which join both words into a signed number. WriteRanges builds the pairs this
// function takes apart, so the two must agree on the layout.
std::string RangeLimitText(std::uint16_t code, std::uint16_t high, std::uint16_t low) {
    if (code == 2 || code == 3)
        return std::to_string(static_cast<std::int16_t>(low));
    if (code >= 4 && code <= 9)
        return std::to_string(static_cast<std::int32_t>(U32FromWords(high, low)));
    // Every code from the first float type up is a float, also one the combo does not name.
    if (code >= kFirstFloatType)
        return FormatFixed(FloatFromWords(high, low), 6);
    return std::to_string(low);
}

namespace {

// The grid of four channels: one line per setting, one field or combo per channel, the
// channels' registers in a row. The range limits are written together with the data types
// that decide their layout, by the last line's buttons.
struct GridRow {
    const char* label;
    int first;                 // channel 1's control; channel n's is first + n - 1
    const ChoiceDesc* choice;  // the combos' items; nullptr for a line of edits
    // Both are 0 for a line without buttons of its own; Layout then draws none, and AdjustRows
    // makes no separate row for it.
    int read, set;
    std::uint16_t reg;  // channel 1's register
    // S32 also marks a line as a range limit: GridLine derives the register spacing from it.
    RowValueType type;
    // Has to match how the page's code writes the line: 0x10 where WriteRegs sends the channels in
    // one request, 0x06 where WriteEach sends one register at a time.
    std::uint8_t writeFunction;
};
// A range limit is a pair of registers in the layout of its channel's data type: a 16-bit value
// in the second register (codes 0..3), a 32-bit integer (4..9) or a float (10 up). The grid
// states the pair as s32, which the set takes for every integer type and which the pair holds
// unless the type is a float.
constexpr GridRow kGrid[] = {
    {"使能", kEnableCombo, &kEnableChoice, kEnableRead, kEnableSet, 4096, RowValueType::Choice,
     0x10},
    {"从站地址", kSlaveField, nullptr, kSlaveRead, kSlaveSet, 4112, RowValueType::S16, 0x06},
    {"功能码", kFunctionCombo, &kFunctionChoice, kFunctionRead, kFunctionSet, 4128,
     RowValueType::Choice, 0x06},
    {"寄存器地址(HEX)", kAddressField, nullptr, kAddressRead, kAddressSet, 4144, RowValueType::U16,
     0x06},
    {"寄存器长度", kCountField, nullptr, kCountRead, kCountSet, 4160, RowValueType::S16, 0x06},
    {"输出类型", kOutputCombo, &kOutputChoice, kOutputRead, kOutputSet, 2304, RowValueType::Choice,
     0x10},
    {"数据类型", kTypeCombo, &kTypeChoice, 0, 0, 4176, RowValueType::Choice, 0x10},
    {"量程上限", kUpperField, nullptr, 0, 0, 128, RowValueType::S32, 0x10},
    {"量程下限", kLowerField, nullptr, kRangeRead, kRangeSet, 130, RowValueType::S32, 0x10},
};
// The lines whose registers the page's code reads and writes.
constexpr const GridRow& kEnableLine = kGrid[0];
// These references go by position, as do the indexes 6, 7 and 8 in AdjustRows. A line inserted
// into or moved within kGrid shifts them all.
constexpr const GridRow& kSlaveLine = kGrid[1];
constexpr const GridRow& kFunctionLine = kGrid[2];
constexpr const GridRow& kAddressLine = kGrid[3];
constexpr const GridRow& kCountLine = kGrid[4];
constexpr const GridRow& kOutputLine = kGrid[5];
constexpr const GridRow& kTypeLine = kGrid[6];
constexpr const GridRow& kUpperLine = kGrid[7];
// The range limits of two channels: one request each way.
constexpr std::uint16_t kLimitPairWords = 8;

// The items of a combo and the value each stands for; the empty function code item is written.
void SetChoices(const ChoiceDesc& choice, std::vector<std::string>& items,
                std::vector<int>& values) {
    items = choice.items;
    values = ChoiceValues(choice);
    // The comparison is by address, so it holds for the kFunctionChoice object itself and not for
    // a copy with the same items. The replaced value keeps the row description in step with
    // WriteFunctionCodes, which sends 0 for the empty item.
    if (&choice == &kFunctionChoice)
        values[static_cast<std::size_t>(choice.EmptyIndex())] = kFunctionNotChosen;
}

// Describes the mode line for the list of rows; ReadMode and WriteMode do the actual transfer.
// Fields and parts are in the same order, mode first, and the write function is 0x06 because
// WriteMode sends each register separately.
PageRow ModeLine() {
    PageRow row;
    row.label = "设备模式 / 轮询间隔 / 超时时间 / 容错次数";
    row.fields = {{kModeCombo, true}, {kInterval, false}, {kTimeout, false}, {kRetries, false}};
    row.readButton = kModeRead;
    row.setButton = kModeWrite;
    row.readFunction = 0x03;
    row.writeFunction = 0x06;
    row.registers = {{kModeRegister, 4}};
    row.access = RowAccess::ReadWrite;
    row.kind = RowKind::Parameter;
    row.parts = {{"设备模式", kModeRegister, 1, RowValueType::Choice},
                 {"轮询间隔", kModeRegister + 1, 1, RowValueType::S16},
                 {"超时时间", kModeRegister + 2, 1, RowValueType::S16},
                 {"容错次数", kModeRegister + 3, 1, RowValueType::S16}};
    SetChoices(kModeChoice, row.parts[0].choices, row.parts[0].choiceValues);
    return row;
}

// A line of the grid as a row of four fields, one part per channel. The range limits take two
// registers a limit, four a channel: upper at 128 + 4n, lower at 130 + 4n.
PageRow GridLine(const GridRow& g) {
    PageRow row;
    row.label = g.label;
    const bool limit = g.type == RowValueType::S32;
    // A channel's upper and lower limit lie side by side, two registers each, so the same limit of
    // the next channel is four further on. Channel 3's upper limit starts at 128 + 4 × 2 = 136 and
    // its lower limit at 138.
    const std::uint16_t stride = limit ? 4 : 1;
    const std::uint16_t words = limit ? 2 : 1;
    for (int n = 0; n < 4; ++n) {
        row.fields.push_back({g.first + n, g.choice != nullptr});
        row.parts.push_back({std::string(g.label) + " 通道" + std::to_string(n + 1),
                             static_cast<std::uint16_t>(g.reg + stride * n), words, g.type});
    }
    row.readButton = g.read;
    row.setButton = g.set;
    row.readFunction = 0x03;
    row.writeFunction = g.writeFunction;
    // The span of a limit line runs from channel 1's first word to channel 4's last: 3 × 4 + 2 =
    // 14, so 128..141 for the upper limits and 130..143 for the lower. It includes the other
    // limit's words in between.
    row.registers = {{g.reg, static_cast<std::uint16_t>(limit ? 14 : 4)}};
    row.type = g.type;
    if (g.choice)
        SetChoices(*g.choice, row.choices, row.choiceValues);
    row.access = RowAccess::ReadWrite;
    row.kind = RowKind::Parameter;
    return row;
}

}  // namespace

CAnalogMasterPage::CAnalogMasterPage()
    : CGenericPage([] {
          // Only the resource is set: the rows come from AdjustRows and the controls from Layout,
          // both built from kGrid.
          PageDescription d;
          d.resource = kAnalogMasterPage;
          return d;
      }()) {}

void CAnalogMasterPage::AdjustRows(std::vector<PageRow>& rows) const {
    rows.push_back(ModeLine());
    for (const GridRow& g : kGrid) {
        // Leaves out the three lines of the range group. Data type and upper limit have no read
        // button, and the lower limit, which does have one, is excluded by its field because its
        // buttons serve the whole group.
        if (g.read != 0 && g.first != kLowerField)
            rows.push_back(GridLine(g));
    }
    // Data types and both limits are one setting: read and written by the range buttons.
    PageRow range = GridLine(kGrid[6]);
    range.label = "数据类型 / 量程上限 / 量程下限";
    range.readButton = kRangeRead;
    range.setButton = kRangeSet;
    // Two separate spans: the four data types at 4176..4179, and 128..143, the 16 words in which
    // the upper and lower limits alternate.
    range.registers = {{kTypeLine.reg, 4}, {kUpperLine.reg, 2 * kLimitPairWords}};
    for (const GridRow* limit : {&kGrid[7], &kGrid[8]}) {
        // Only the fields and parts of the limit lines are taken over; their own register spans
        // are dropped for the joint one above. The row ends up with twelve fields: four types,
        // four upper and four lower limits, with the parts in the same order.
        const PageRow line = GridLine(*limit);
        range.fields.insert(range.fields.end(), line.fields.begin(), line.fields.end());
        range.parts.insert(range.parts.end(), line.parts.begin(), line.parts.end());
    }
    rows.push_back(std::move(range));
    // Entering the working mode is a command.
    PageRow working;
    // The row has no fields and no read button: EnterWorkingMode takes nothing from the form and
    // writes a fixed 0.
    working.label = "进入工作模式";
    working.setButton = kWorkingMode;
    working.writeFunction = 0x06;
    working.registers = {{kWorkingModeRegister, 1}};
    working.access = RowAccess::Write;
    working.kind = RowKind::Command;
    rows.push_back(std::move(working));
}

PageLayout CAnalogMasterPage::Layout() const {
    PageLayout layout;
    layout.lines.push_back({{ControlKind::Label, 0, "设备模式"},
                            {ControlKind::Combo, kModeCombo, ""},
                            {ControlKind::Button, kModeRead, "读取"},
                            {ControlKind::Button, kModeWrite, "写入"},
                            {ControlKind::Button, kWorkingMode, "进入工作模式"}});
    layout.lines.push_back({{ControlKind::Label, 0, "轮询间隔"},
                            {ControlKind::Edit, kInterval, ""},
                            {ControlKind::Label, 0, "ms"},
                            {ControlKind::Label, 0, "超时时间"},
                            {ControlKind::Edit, kTimeout, ""},
                            {ControlKind::Label, 0, "ms"},
                            {ControlKind::Label, 0, "容错次数"},
                            {ControlKind::Edit, kRetries, ""}});
    // The empty label fills the column of the line captions, so that the channel headings stand
    // above the channels' controls.
    LayoutLine header{{ControlKind::Label, 0, ""}};
    for (int n = 1; n <= 4; ++n)
        header.push_back({ControlKind::Label, 0, "通道" + std::to_string(n), false, true});
    layout.lines.push_back(header);
    for (const GridRow& r : kGrid) {
        LayoutLine line{{ControlKind::Label, 0, r.label}};
        for (int n = 0; n < 4; ++n)
            line.push_back({r.choice ? ControlKind::Combo : ControlKind::Edit, r.first + n, ""});
        if (r.read != 0) {
            line.push_back({ControlKind::Button, r.read, "读取"});
            line.push_back({ControlKind::Button, r.set, "设置"});
        }
        layout.lines.push_back(line);
    }
    return layout;
}

void CAnalogMasterPage::OnInit() {
    // Item 0 of every combo is empty. The read methods select it after a failed read, so the
    // combos need their items before the first read.
    form_.SetItems(kModeCombo, kModeChoice.items);
    for (int n = 0; n < 4; ++n) {
        form_.SetItems(kEnableCombo + n, kEnableChoice.items);
        form_.SetItems(kFunctionCombo + n, kFunctionChoice.items);
        form_.SetItems(kOutputCombo + n, kOutputChoice.items);
        form_.SetItems(kTypeCombo + n, kTypeChoice.items);
    }
}

// --- mode line -------------------------------------------------------------------------------

void CAnalogMasterPage::ReadMode() {
    std::uint16_t mode = 0;
    // A failed read selects the empty item and not the slave mode, which is what a register value
    // of 0 would show. The other three registers are requested whatever came of this one.
    const bool ok = client_.ReadReg16Busy(kModeRegister, mode).ok();
    // Any value but 0 is the master mode.
    form_.SetSelection(kModeCombo, ok ? kModeChoice.IndexOf(mode == 0 ? 0 : 1) : 0);
    client_.ReadScaledS16ToField(form_, kInterval, kModeRegister + 1, 1.0, 0, false);
    client_.ReadScaledS16ToField(form_, kTimeout, kModeRegister + 2, 1.0, 0, false);
    client_.ReadScaledS16ToField(form_, kRetries, kModeRegister + 3, 1.0, 0, true);
}

void CAnalogMasterPage::WriteMode() {
    std::array<std::uint16_t, 3> values{};
    const int fields[3] = {kInterval, kTimeout, kRetries};
    // All three numbers are checked before anything is sent, so a typing error in the last field
    // leaves the module unchanged.
    for (std::size_t i = 0; i < 3; ++i) {
        const auto v = TypedSigned16(form_, fields[i]);
        if (!v)
            return CRegisterClient::ShowInputError(form_);
        values[i] = *v;
    }
    // Writes 81, 82 and 83 in turn and stops at the first failure; registers already written keep
    // their new values. A failed check gets this page's own message, and other failures are left
    // to ShowWriteResult.
    for (std::uint16_t i = 0; i < 3; ++i) {
        const RegisterResult result =
            client_.WriteReg16(static_cast<std::uint16_t>(kModeRegister + 1 + i), values[i]);
        if (!result.ok())
            return result.outcome == RegisterOutcome::CheckFailed
                       ? ShowFailure(form_)
                       : CRegisterClient::ShowWriteResult(form_, result, false);
    }
    // The mode in register 80 is written last, so it changes only after the interval, timeout and
    // retries have been accepted.
    const std::optional<std::uint16_t> mode = kModeChoice.ValueAt(form_.Selection(kModeCombo));
    if (!mode)
        return ShowFailure(form_);
    const RegisterResult result = client_.WriteReg16(kModeRegister, *mode);
    if (result.outcome == RegisterOutcome::CheckFailed)
        return ShowFailure(form_);
    CRegisterClient::ShowWriteResult(form_, result, false);
}

void CAnalogMasterPage::EnterWorkingMode() {
    // The module starts polling its slaves with what it was given: asked first.
    if (!ConfirmAction("进入工作模式"))
        return;
    const bool ok = client_.WriteReg16(kWorkingModeRegister, 0).ok();
    form_.Message(ok ? "已进入工作模式" : "进入工作模式失败", "警告", MessageIcon::Exclamation);
}

// --- grid ------------------------------------------------------------------------------------

RegisterResult CAnalogMasterPage::WriteEach(std::uint16_t firstReg,
                                            const std::array<std::uint16_t, 4>& values) {
    // One request per channel, ended by the first failure, whose result goes to the caller. If
    // channel 3 fails, channels 1 and 2 already hold their new values and channel 4 is not
    // written.
    for (std::uint16_t n = 0; n < 4; ++n) {
        const RegisterResult result =
            client_.WriteReg16(static_cast<std::uint16_t>(firstReg + n), values[n]);
        if (!result.ok())
            return result;
    }
    return RegisterOutcome::Ok;
}

void CAnalogMasterPage::ReadEnable() {
    // Every channel has its own request, so one that fails shows the empty item while the others
    // still show their state.
    for (std::uint16_t n = 0; n < 4; ++n) {
        std::uint16_t v = 0;
        const bool ok =
            client_.ReadReg16Busy(static_cast<std::uint16_t>(kEnableLine.reg + n), v).ok();
        // Any value but 1 is off.
        form_.SetSelection(kEnableCombo + n, ok ? kEnableChoice.IndexOf(v == 1 ? 1 : 0) : 0);
    }
}

void CAnalogMasterPage::WriteEnable() {
    std::array<std::uint16_t, 4> values{};
    // The request below covers all four registers, so no channel can be left out: each combo needs
    // a choice before anything is written.
    for (int n = 0; n < 4; ++n) {
        const auto value = kEnableChoice.ValueAt(form_.Selection(kEnableCombo + n));
        if (!value)
            return CRegisterClient::ShowInputError(form_);  // a channel nobody switched
        values[static_cast<std::size_t>(n)] = *value;
    }
    const bool ok = client_.WriteRegs(kEnableLine.reg, 4, values.data()).ok();
    ok ? ShowWritten(form_) : ShowFailure(form_);
}

// Shared by the slave address and register count lines, which differ only in first field and first
// register. Field firstField + n belongs to register firstReg + n.
void CAnalogMasterPage::ReadSigned(int firstField, std::uint16_t firstReg) {
    for (int n = 0; n < 4; ++n) {
        client_.ReadScaledS16ToField(form_, firstField + n,
                                     static_cast<std::uint16_t>(firstReg + n), 1.0, 0, n == 3);
    }
}

void CAnalogMasterPage::WriteSigned(int firstField, std::uint16_t firstReg) {
    // The values are collected first and sent afterwards, so a bad entry for channel 4 is reported
    // before channel 1 is written.
    std::array<std::uint16_t, 4> values{};
    for (int n = 0; n < 4; ++n) {
        const auto v = TypedSigned16(form_, firstField + n);
        if (!v)
            return CRegisterClient::ShowInputError(form_);
        values[static_cast<std::size_t>(n)] = *v;
    }
    CRegisterClient::ShowWriteResult(form_, WriteEach(firstReg, values), false);
}

void CAnalogMasterPage::ReadFunctionCodes() {
    for (std::uint16_t n = 0; n < 4; ++n) {
        std::uint16_t v = 0;
        const bool ok =
            client_.ReadReg16Busy(static_cast<std::uint16_t>(kFunctionLine.reg + n), v).ok();
        // std::max turns a negative index, for a value without an item, into 0, so an unexpected
        // function code shows as the empty item.
        form_.SetSelection(kFunctionCombo + n, ok ? std::max(kFunctionChoice.IndexOf(v), 0) : 0);
    }
}

void CAnalogMasterPage::WriteFunctionCodes() {
    std::array<std::uint16_t, 4> values{};
    for (int n = 0; n < 4; ++n) {
        // Unlike the enable and output lines, this one accepts an empty choice and writes it as 0,
        // so a channel can be left without a function code.
        values[static_cast<std::size_t>(n)] =
            kFunctionChoice.ValueAt(form_.Selection(kFunctionCombo + n))
                .value_or(kFunctionNotChosen);
    }
    if (!WriteEach(kFunctionLine.reg, values).ok())
        return ShowFailure(form_);
    form_.Message(kWrittenWarning.text, kWrittenWarning.caption, kWrittenWarning.icon);
}

void CAnalogMasterPage::ReadAddresses() {
    for (int n = 0; n < 4; ++n) {
        std::uint16_t v = 0;
        const bool ok =
            client_.ReadReg16Busy(static_cast<std::uint16_t>(kAddressLine.reg + n), v).ok();
        // A 16-bit value takes at most four hex digits, so eight bytes are enough with the
        // terminator. Register value 26 shows as "001A", a form that TypedHex reads back.
        char text[8];
        std::snprintf(text, sizeof text, "%04X", v);
        form_.SetText(kAddressField + n, ok ? text : "");
    }
}

void CAnalogMasterPage::WriteAddresses() {
    std::array<std::uint16_t, 4> values{};
    for (int n = 0; n < 4; ++n) {
        // An empty field counts as an input error, also for a channel that is switched off: all
        // four addresses are needed.
        const auto v = TypedHex(form_.Text(kAddressField + n));
        if (!v)
            return CRegisterClient::ShowInputError(form_);
        values[static_cast<std::size_t>(n)] = *v;
    }
    CRegisterClient::ShowWriteResult(form_, WriteEach(kAddressLine.reg, values), false);
}

void CAnalogMasterPage::ReadOutputTypes() {
    for (std::uint16_t n = 0; n < 4; ++n) {
        std::uint16_t v = 0;
        const bool ok =
            client_.ReadReg16Busy(static_cast<std::uint16_t>(kOutputLine.reg + n), v).ok();
        form_.SetSelection(kOutputCombo + n, ok ? std::max(kOutputChoice.IndexOf(v), 0) : 0);
    }
}

void CAnalogMasterPage::WriteOutputTypes() {
    // As with the enable line, the four values go out in one request, so a channel with the empty
    // item stops the write before it starts.
    std::array<std::uint16_t, 4> values{};
    for (int n = 0; n < 4; ++n) {
        const auto value = kOutputChoice.ValueAt(form_.Selection(kOutputCombo + n));
        if (!value)
            return CRegisterClient::ShowInputError(form_);
        values[static_cast<std::size_t>(n)] = *value;
    }
    client_.WriteRegs(kOutputLine.reg, 4, values.data()).ok() ? ShowWritten(form_)
                                                              : ShowFailure(form_);
}

// --- range group -----------------------------------------------------------------------------

void CAnalogMasterPage::ReadRanges() {
    std::array<std::uint16_t, 4> codes{};
    const bool typesRead = client_.ReadRegs(kTypeLine.reg, 4, codes.data()).ok();
    for (int n = 0; n < 4; ++n) {
        const std::uint16_t code = codes[static_cast<std::size_t>(n)];
        form_.SetSelection(kTypeCombo + n, typesRead ? std::max(kTypeChoice.IndexOf(code), 0) : 0);
        // The limits are cleared before they are requested, so a failed request leaves its
        // channels empty and not with the numbers of an earlier read.
        form_.SetText(kUpperField + n, "");
        form_.SetText(kLowerField + n, "");
    }
    // Without the data types the limits cannot be read right: they stay empty.
    if (!typesRead)
        return;
    // The first pass reads 128..135 for channels 1 and 2, the second 136..143 for channels 3 and
    // 4. A failed pass is skipped, and the other pair is still shown.
    for (int pair = 0; pair < 2; ++pair) {
        std::array<std::uint16_t, kLimitPairWords> words{};
        const auto reg = static_cast<std::uint16_t>(kUpperLine.reg + kLimitPairWords * pair);
        if (!client_.ReadRegs(reg, kLimitPairWords, words.data()).ok())
            continue;
        for (int k = 0; k < 2; ++k) {
            const int n = 2 * pair + k;
            // Only the low byte selects the layout, whereas the combo above is looked up with the
            // whole word.
            const std::uint16_t code = codes[static_cast<std::size_t>(n)] & 0xFF;
            // Each channel takes four words, upper limit first. For pair 1 and k = 1, n is 3 and w
            // starts at register 140: the upper limit is in 140 and 141, the lower in 142 and 143.
            const std::uint16_t* w = words.data() + 4 * k;
            form_.SetText(kUpperField + n, RangeLimitText(code, w[0], w[1]));
            form_.SetText(kLowerField + n, RangeLimitText(code, w[2], w[3]));
        }
    }
}

void CAnalogMasterPage::WriteRanges() {
    std::array<std::uint16_t, 4> codes{};
    std::array<std::uint16_t, 2 * kLimitPairWords> limits{};
    // Everything is checked and encoded for all four channels before the first request, so an
    // input error leaves types and limits in the module as they were.
    for (int n = 0; n < 4; ++n) {
        const auto chosen = kTypeChoice.ValueAt(form_.Selection(kTypeCombo + n));
        if (!chosen)
            return CRegisterClient::ShowInputError(form_);  // a data type nobody chose
        const std::uint16_t code = *chosen;
        codes[static_cast<std::size_t>(n)] = code;
        for (int k = 0; k < 2; ++k) {
            const std::string text = form_.Text((k == 0 ? kUpperField : kLowerField) + n);
            std::array<std::uint16_t, 2> words{};
            if (code >= kFirstFloatType) {
                const auto typed = ParseTypedNumber(text);
                // The bound lies just below the largest single-precision value, about 3.4028e38,
                // so the cast to float cannot overflow.
                if (!typed || std::abs(*typed) > 3.4e38)
                    return CRegisterClient::ShowInputError(form_);
                words = WordsFromFloat(static_cast<float>(*typed));
            } else {
                const auto typed = ScaledTypedNumber(text, 1, -2147483648LL, 2147483647LL);
                if (!typed)
                    return CRegisterClient::ShowInputError(form_);
                // A small number ends up in the second word, where the 16-bit types expect it: 500
                // gives 0, 500. A negative one works too: -5 gives 0xFFFF, 0xFFFB, and the second
                // word alone is still -5 when read as signed.
                words = WordsFromU32(static_cast<std::uint32_t>(*typed & 0xFFFFFFFF));
            }
            // The index is the register's distance from 128. Channel 3's lower limit (n = 2, k =
            // 1) goes to 10 and 11, registers 138 and 139.
            limits[static_cast<std::size_t>(4 * n + 2 * k)] = words[0];
            limits[static_cast<std::size_t>(4 * n + 2 * k + 1)] = words[1];
        }
    }
    // Three requests in a fixed order: the data types, the limits of channels 1 and 2, then those
    // of 3 and 4. The || stops at the first failure, and what was written before it stays in the
    // module, so after a failure types and limits may not belong together until a write succeeds.
    if (!client_.WriteRegs(kTypeLine.reg, 4, codes.data()).ok() ||
        !client_.WriteRegs(kUpperLine.reg, kLimitPairWords, limits.data()).ok() ||
        !client_
             .WriteRegs(kUpperLine.reg + kLimitPairWords, kLimitPairWords,
                        limits.data() + kLimitPairWords)
             .ok()) {
        return ShowFailure(form_);
    }
    ShowWritten(form_);
}

// Every button of the page is handled here without passing the id on to the base class; an id that
// is not listed does nothing. A new button therefore needs its own case as well as its place in
// Layout.
void CAnalogMasterPage::OnCommand(int id) {
    switch (id) {
        case kModeRead:
            return ReadMode();
        case kModeWrite:
            return WriteMode();
        case kWorkingMode:
            return EnterWorkingMode();
        case kEnableRead:
            return ReadEnable();
        case kEnableSet:
            return WriteEnable();
        case kSlaveRead:
            return ReadSigned(kSlaveField, kSlaveLine.reg);
        case kSlaveSet:
            return WriteSigned(kSlaveField, kSlaveLine.reg);
        case kFunctionRead:
            return ReadFunctionCodes();
        case kFunctionSet:
            return WriteFunctionCodes();
        case kAddressRead:
            return ReadAddresses();
        case kAddressSet:
            return WriteAddresses();
        case kCountRead:
            return ReadSigned(kCountField, kCountLine.reg);
        case kCountSet:
            return WriteSigned(kCountField, kCountLine.reg);
        case kOutputRead:
            return ReadOutputTypes();
        case kOutputSet:
            return WriteOutputTypes();
        case kRangeRead:
            return ReadRanges();
        case kRangeSet:
            return WriteRanges();
        default:
            return;
    }
}
