/*
 * Builds the battery pages from tables of labels, control ids and register numbers, and registers
 * them in the catalog together with the analog master page. The parameter page gives its rows,
 * blocks and commands to the generic page and handles just the mode block itself; the other two
 * pass on a bare description and do their own reading. In each page Layout places the controls and
 * AdjustRows lists the registers behind them, so a table change shows in both. A pressed button
 * reaches OnCommand, which exchanges registers through client_ and puts the result into form_. The
 * combos filled in OnInit are later read back by index, so item order and table order must stay
 * the same.
 */
#include "battery_pages.h"

#include <array>
#include <memory>
#include <set>

#include "analog_master_page.h"
#include "battery_text.h"
#include "description_rows.h"
#include "modbus/number_text.h"
#include "modbus/word_order.h"
#include "page_catalog.h"
#include "page_rows.h"

namespace {

// --- 262 parameter settings ------------------------------------------------------------------

constexpr int kMeasureCombo = 2151, kModeCombo = 2152;
constexpr int kModeRead = 2155, kModeSet = 2156;
// The mode block: registers 48..55, the two combos' values first.
constexpr std::uint16_t kModeRegister = 48, kModeWords = 8;
constexpr std::array<int, 4> kModeFields = {2153, 2154, 1054, 1056};  // 50, 51, 52, 55
// Parallel to kModeFields: entry i is the offset of field i in the mode block, so the last one is
// register 48 + 7 = 55. Offsets 0 and 1 belong to the two combos, and 5 and 6 have no control.
constexpr std::array<int, 4> kModeOffsets = {2, 3, 4, 7};
constexpr std::array<const char*, 4> kModeLabels = {"参数开始地址", "参数结束地址", "问询间隔",
                                                    "测量间隔"};
// The blank first item is what ReadModeGroup selects when the read fails or the register holds a
// value that matches no item.
const ChoiceDesc kMeasureChoice{{"", "不进行测量", "进行测量"}, {}, 1};
const ChoiceDesc kModeChoice{{"", "自动模式", "手动模式"}, {}, 1};

// The register isn't stored here: it follows from the row's position in its table. Moving or
// inserting a row therefore moves the registers of the rows after it.
struct GroupRow {
    const char* label;
    int field;
};

// Each limit is a float in two registers, counted from 80: "电压上限" is row 2, so it sits in 84 and
// 85.
constexpr GroupRow kLimits[] = {{"温度上限", 1057}, {"温度下限", 1060}, {"电压上限", 1061},
                                {"电压下限", 1062}, {"电阻上限", 1063}, {"SOC下限", 1064}};
constexpr GroupRow kGroupLimits[] = {
    {"组电压上限", 1065},   {"组电压下限", 1066},   {"充电电流上限", 1067}, {"充电电流下限", 1068},
    {"放点电流上限", 1069}, {"浮充电流上限", 1070}, {"环境温度上限", 1071}, {"环境温度下限", 1072}};
// One register per row, counted from 96, so "时" (row 3) is register 99.
constexpr GroupRow kClock[] = {{"年", 1058}, {"月", 1059}, {"日", 1073},
                               {"时", 1074}, {"分", 1075}, {"秒", 1076}};

// N is taken from the table itself, so the block length can't drift from the rows: six limits give
// 12 registers (80..91), eight group limits give 16 (112..127).
template <std::size_t N>
BlockDesc FloatBlock(int read, int set, std::uint16_t reg, const GroupRow (&rows)[N]) {
    BlockDesc b;
    b.readButton = read;
    b.setButton = set;
    b.reg = reg;
    b.count = static_cast<std::uint16_t>(2 * N);
    // Offsets go up by two because a float fills two registers; row 3 starts at offset 6.
    for (std::size_t i = 0; i < N; ++i)
        b.fields.push_back(
            {rows[i].field, static_cast<std::uint16_t>(2 * i), WordFormat::Float, 1.0, 1});
    b.readReport = Silent();
    b.writeReport = WrittenOrFailedWarning();
    return b;
}

// The blocks the generic page exchanges for this page. The mode block is missing on purpose:
// ReadModeGroup and WriteModeGroup handle it, since it mixes combos with edits and has registers
// without a control.
std::vector<BlockDesc> ParamBlocks() {
    // Built by hand rather than with FloatBlock, because its fields are single unsigned registers
    // and its row has a kind of its own.
    BlockDesc clock;
    clock.readButton = 2161;
    clock.setButton = 2162;
    clock.reg = 96;
    clock.count = 6;
    for (std::uint16_t i = 0; i < 6; ++i)
        clock.fields.push_back({kClock[i].field, i, WordFormat::U16});
    clock.readReport = Silent();
    clock.writeReport = WrittenOrFailedWarning();
    clock.kind = RowKind::Clock;
    return {FloatBlock(2157, 2158, 80, kLimits), FloatBlock(2159, 2160, 112, kGroupLimits), clock};
}

// The order of the rows matters: mode, limits, group limits, clock. Layout cuts this list into
// slices by index, so a row added here shifts every slice after it.
PageDescription ParamsDescription() {
    PageDescription d;
    d.resource = 262;
    // These two rows give Layout its combos, since AddRowLines picks a combo whenever a row has a
    // choice. AdjustRows later replaces them with one row for the whole mode block.
    d.rows.push_back({.label = "测量电阻使能",
                      .field = kMeasureCombo,
                      .read = U16(kModeRegister),
                      .choice = kMeasureChoice});
    d.rows.push_back({.label = "工作模式",
                      .field = kModeCombo,
                      .read = U16(kModeRegister + 1),
                      .choice = kModeChoice});
    for (std::size_t i = 0; i < kModeFields.size(); ++i)
        d.rows.push_back({.label = kModeLabels[i], .field = kModeFields[i]});
    // Spans let tables of different lengths go through one loop. The rows carry no register; the
    // blocks from ParamBlocks name the same field ids and hold the registers.
    for (const auto& group :
         {std::span<const GroupRow>(kLimits), std::span<const GroupRow>(kGroupLimits),
          std::span<const GroupRow>(kClock)}) {
        for (const GroupRow& r : group)
            d.rows.push_back({.label = r.label, .field = r.field});
    }
    d.commands = {
        FixedCommand(2163, "手动问询", 32, 1, WrittenOrFailedWarning()),
        FixedCommand(2164, "手动测量", 33, 1, WrittenOrFailedWarning()),
    };
    return d;
}

// Rows of the description from `first` to `last` field, each as a line.
void AddRowLines(const PageDescription& d, std::size_t from, std::size_t count,
                 PageLayout& layout) {
    // The second test stops at the end of the rows, so a count that is too large yields fewer
    // lines instead of an out-of-range read.
    for (std::size_t i = from; i < from + count && i < d.rows.size(); ++i) {
        const RowDesc& row = d.rows[i];
        const ControlKind field = row.choice ? ControlKind::Combo : ControlKind::Edit;
        layout.lines.push_back({{ControlKind::Label, 0, row.label}, {field, row.field, ""}});
    }
}

LayoutLine ReadSetLine(int read, int set) {
    return {{ControlKind::Button, read, "读取"}, {ControlKind::Button, set, "设置"}};
}

// --- 264 cell data ---------------------------------------------------------------------------

constexpr int kTypeCombo = 2157, kStartField = 2158, kCountField = 1056, kListButton = 2159;
// Control ids are local to a page: 2160 and 2161 are outputs here but buttons on page 262.
constexpr int kLeftOutput = 2160, kRightOutput = 2161;
// The limit counts listed lines, not cell numbers: starting from cell 5, cells 5..104 go left and
// 105 is the first on the right.
constexpr int kLeftRecords = 100;
// The types of "开始读取", in the order of kCellRecordTypes.
constexpr std::array<const char*, kCellRecordTypes> kRecordItems = {
    "温度", "电压", "内阻", "SOC", "在线状态", "告警状态", "问询时间", "内阻测量时间"};

// --- 266 group readings ----------------------------------------------------------------------

enum class Shown { Float, Online, Alarms, Time, BatteryState };

// reg is the first register of the reading; how many follow it comes from shown, through WordsOf.
struct Reading {
    const char* item;
    std::uint16_t reg;
    Shown shown;
};

// The combo's selected index is used directly as an index into readings. The alarms member chooses
// which texts the bits of an alarm reading stand for.
struct Section {
    const char* title;
    int combo, button, output;
    GroupAlarms alarms;
    std::vector<Reading> readings;
};

// Built once, on the first call, and handed out by reference. Layout, OnInit, AdjustRows and
// OnCommand all walk this one list, so a reading added here appears in each of them.
const std::vector<Section>& Sections() {
    static const std::vector<Section> sections = {
        {"组电流",
         2161,
         2162,
         2163,
         GroupAlarms::ChargeCurrent,
         {{"环境温度", 12200, Shown::Float},
          {"组电流", 12220, Shown::Float},
          {"组电流在线状态", 12240, Shown::Online},
          {"组电流告警状态", 12250, Shown::Alarms},
          {"组电流问询时间", 12260, Shown::Time},
          {"电池状态", 58, Shown::BatteryState}}},
        {"浮充电流",
         2164,
         2166,
         2165,
         GroupAlarms::FloatCurrent,
         {{"浮充电流", 12222, Shown::Float},
          {"浮充电流在线状态", 12241, Shown::Online},
          {"浮充电流告警状态", 12251, Shown::Alarms},
          {"浮充电流问询时间", 12262, Shown::Time},
          {"电池状态", 58, Shown::BatteryState}}},
        {"组电压",
         2167,
         2169,
         2168,
         GroupAlarms::GroupVoltage,
         {{"组电压", 12280, Shown::Float},
          {"组电压在线状态", 12300, Shown::Online},
          {"组电压告警状态", 12310, Shown::Alarms},
          {"组电压问询时间", 12320, Shown::Time}}},
    };
    return sections;
}

// Floats and times are 32 bits wide and take two registers. OnCommand reads into a two-word array,
// so a wider kind would need a larger buffer there.
std::uint16_t WordsOf(Shown shown) {
    return shown == Shown::Float || shown == Shown::Time ? 2 : 1;
}

// How a record or a reading reads as a value of the register map: always read only.
void SetValueRow(RowValueType type, std::vector<std::string> choices, PageRow& row) {
    row.type = type;
    // One decimal, the same as the text ReadingText prints for a float.
    row.decimals = type == RowValueType::F32 ? 1 : 0;
    if (type == RowValueType::U32)
        row.unit = "s";  // seconds since 1970, shown as a date and time
    row.choices = std::move(choices);
    // A choice's value is its position, so the texts must come in the order of the register
    // values: "离线" is 0 and "在线" is 1. The loop runs over row.choices because the parameter has
    // already been moved from, and it appends, so the row must start without values.
    for (std::size_t i = 0; i < row.choices.size(); ++i)
        row.choiceValues.push_back(static_cast<int>(i));
    row.access = RowAccess::Read;
    row.kind = RowKind::Value;
}

void SetRecordType(CellRecordFormat format, PageRow& row) {
    switch (format) {
        case CellRecordFormat::Float:
            return SetValueRow(RowValueType::F32, {}, row);
        case CellRecordFormat::Count:
            return SetValueRow(RowValueType::U16, {}, row);
        case CellRecordFormat::Online:
            return SetValueRow(RowValueType::Choice, OnlineTexts(), row);
        case CellRecordFormat::Alarms:
            // An alarm word can have several bits set at once, which a single choice couldn't
            // express, so it is described as text.
            return SetValueRow(RowValueType::Text, {}, row);
        case CellRecordFormat::Time:
            return SetValueRow(RowValueType::U32, {}, row);
    }
}

// Goes through the cell record formats, so that a group reading and a cell record of the same kind
// are described alike. The battery state has no such format and sets its row directly.
void SetReadingType(Shown shown, PageRow& row) {
    switch (shown) {
        case Shown::Float:
            return SetRecordType(CellRecordFormat::Float, row);
        case Shown::Online:
            return SetRecordType(CellRecordFormat::Online, row);
        case Shown::Alarms:
            return SetRecordType(CellRecordFormat::Alarms, row);
        case Shown::Time:
            return SetRecordType(CellRecordFormat::Time, row);
        case Shown::BatteryState:
            return SetValueRow(RowValueType::Choice, BatteryStateTexts(), row);
    }
}

// w must hold as many words as WordsOf gives for shown: the float and time cases read w[1]. An
// alarm word with none of the known bits set gives an empty text.
std::string ReadingText(const Section& section, Shown shown, const std::uint16_t* w) {
    switch (shown) {
        case Shown::Float:
            return FormatFixed(FloatFromWords(w[0], w[1]), 1) + "\r\n";
        case Shown::Online:
            return std::string(w[0] == 0 ? "离线" : "在线") + "\r\n";
        case Shown::Alarms:
            return GroupAlarmLines(section.alarms, w[0]);
        case Shown::Time:
            return EpochText(U32FromWords(w[0], w[1])) + "\r\n";
        case Shown::BatteryState:
            return BatteryStateLine(w[0]);
    }
    // Reached only if shown holds none of the enumerators, as each case above returns.
    return "";
}

PageDescription Empty(int resource) {
    PageDescription d;
    d.resource = resource;
    return d;
}

}  // namespace

// --- 262 -------------------------------------------------------------------------------------

CBatteryParamsPage::CBatteryParamsPage() : CGenericPage(ParamsDescription(), ParamBlocks()) {}

// The slices follow the row order of ParamsDescription: 6 mode rows (two combos, four edits), 6
// limits, 8 group limits and 6 clock rows, 26 in all. Each slice ends with the buttons of its own
// block. The counts are literal, so they must change along with the tables.
PageLayout CBatteryParamsPage::Layout() const {
    PageLayout layout;
    AddRowLines(description_, 0, 6, layout);
    layout.lines.push_back(ReadSetLine(kModeRead, kModeSet));
    AddRowLines(description_, 6, 6, layout);
    layout.lines.push_back(ReadSetLine(2157, 2158));
    AddRowLines(description_, 12, 8, layout);
    layout.lines.push_back(ReadSetLine(2159, 2160));
    AddRowLines(description_, 20, 6, layout);
    layout.lines.push_back(ReadSetLine(2161, 2162));
    layout.lines.push_back(
        {{ControlKind::Button, 2163, "手动问询"}, {ControlKind::Button, 2164, "手动测量"}});
    return layout;
}

void CBatteryParamsPage::OnInit() {
    CGenericPage::OnInit();
}

void CBatteryParamsPage::AdjustRows(std::vector<PageRow>& rows) const {
    // The mode line is one block of eight registers, read and written by its own buttons: its
    // two combos are parts of it, not rows of their own.
    std::erase_if(rows, [](const PageRow& row) {
        // The size is tested first, so a row without fields is never indexed, and a row that has
        // one of these combos among several fields is kept.
        return row.fields.size() == 1 &&
               (row.fields[0].id == kMeasureCombo || row.fields[0].id == kModeCombo);
    });
    // Fields and parts are filled in the same order, so part i describes field i.
    PageRow mode;
    mode.label = "测量电阻使能 / 工作模式 / 参数开始地址 … 测量间隔";
    mode.fields = {{kMeasureCombo, true}, {kModeCombo, true}};
    mode.parts = {{"测量电阻使能", kModeRegister, 1, RowValueType::Choice, 1.0, 0,
                   kMeasureChoice.items, ChoiceValues(kMeasureChoice)},
                  {"工作模式", kModeRegister + 1, 1, RowValueType::Choice, 1.0, 0,
                   kModeChoice.items, ChoiceValues(kModeChoice)}};
    // Each edit's register is the block start plus its offset: "问询间隔" has offset 4 and so is
    // register 52.
    for (std::size_t i = 0; i < kModeFields.size(); ++i) {
        mode.fields.push_back({kModeFields[i], false});
        mode.parts.push_back({kModeLabels[i],
                              static_cast<std::uint16_t>(kModeRegister + kModeOffsets[i]), 1,
                              RowValueType::U16});
    }
    mode.readButton = kModeRead;
    mode.setButton = kModeSet;
    // Modbus function 3 reads holding registers and function 16 (0x10) writes several at once,
    // which fits a block exchanged as a whole.
    mode.readFunction = 0x03;
    mode.writeFunction = 0x10;
    // Covers all of 48..55, including 53 and 54, which have no part of their own but travel with
    // every read and write.
    mode.registers = {{kModeRegister, kModeWords}};
    mode.access = RowAccess::ReadWrite;
    mode.kind = RowKind::Parameter;
    rows.push_back(std::move(mode));
}

// Fetches all eight registers in one request and spreads them over the controls. A failed read
// brings up no message here; it shows as blank combos and empty edits, so old values can't be
// taken for current ones.
void CBatteryParamsPage::ReadModeGroup() {
    std::array<std::uint16_t, kModeWords> words{};
    const bool ok = client_.ReadRegs(kModeRegister, kModeWords, words.data()).ok();
    // -1 stands for a failed read as well as for a value the combo doesn't offer; both end at the
    // blank item below.
    const int measure = ok ? kMeasureChoice.IndexOf(words[0]) : -1;
    const int mode = ok ? kModeChoice.IndexOf(words[1]) : -1;
    form_.SetSelection(kMeasureCombo, measure >= 0 ? measure : 0);
    form_.SetSelection(kModeCombo, mode >= 0 ? mode : 0);
    for (std::size_t i = 0; i < kModeFields.size(); ++i) {
        // Addresses and intervals: unsigned, as "设置" takes them.
        const std::uint16_t value = words[static_cast<std::size_t>(kModeOffsets[i])];
        form_.SetText(kModeFields[i], ok ? std::to_string(value) : "");
    }
}

// Sends the block in one write, and only once both combos have a value and all edits have been
// collected. Otherwise it shows the input error and no register is written.
void CBatteryParamsPage::WriteModeGroup() {
    const std::optional<std::uint16_t> measure =
        kMeasureChoice.ValueAt(form_.Selection(kMeasureCombo));
    const std::optional<std::uint16_t> mode = kModeChoice.ValueAt(form_.Selection(kModeCombo));
    std::array<std::uint16_t, kModeWords> words{};
    std::vector<BlockField> fields;
    // Ties each edit to its offset, so that CollectBlock can place the typed numbers at words 2,
    // 3, 4 and 7.
    for (std::size_t i = 0; i < kModeFields.size(); ++i)
        fields.push_back(
            {kModeFields[i], static_cast<std::uint16_t>(kModeOffsets[i]), WordFormat::U16});
    // Registers 53 and 54 are written as 0; a combo left empty is a choice nobody made.
    if (!measure || !mode || !CollectBlock(form_, fields, words))
        return CRegisterClient::ShowInputError(form_);
    // Both optionals hold a value here, because the check above has returned otherwise.
    words[0] = *measure;
    words[1] = *mode;
    ShowReport(form_, WrittenOrFailedWarning(),
               client_.WriteRegs(kModeRegister, kModeWords, words.data()));
}

// Takes the two mode buttons first and leaves the rest to the generic page, which holds the blocks
// and the two manual commands.
void CBatteryParamsPage::OnCommand(int controlId) {
    if (controlId == kModeRead)
        return ReadModeGroup();
    if (controlId == kModeSet)
        return WriteModeGroup();
    CGenericPage::OnCommand(controlId);
}

// --- 264 -------------------------------------------------------------------------------------

CBatteryDataPage::CBatteryDataPage() : CGenericPage(Empty(264)) {}

PageLayout CBatteryDataPage::Layout() const {
    PageLayout layout;
    layout.lines.push_back({{ControlKind::Label, 0, "开始地址"},
                            {ControlKind::Edit, kStartField, ""},
                            {ControlKind::Label, 0, "读取数量"},
                            {ControlKind::Edit, kCountField, ""},
                            {ControlKind::Combo, kTypeCombo, ""},
                            {ControlKind::Button, kListButton, "开始读取"}});
    layout.lines.push_back(
        {{ControlKind::Output, kLeftOutput, ""}, {ControlKind::Output, kRightOutput, ""}});
    return layout;
}

void CBatteryDataPage::OnInit() {
    // The item index is passed on as the record type, so no separate mapping is needed. The page
    // opens with cells 1 to 10 of the first type.
    form_.SetItems(kTypeCombo, {kRecordItems.begin(), kRecordItems.end()});
    form_.SetSelection(kTypeCombo, 0);
    form_.SetText(kStartField, "1");
    form_.SetText(kCountField, "10");
}

void CBatteryDataPage::AdjustRows(std::vector<PageRow>& rows) const {
    for (int type = 0; type < kCellRecordTypes; ++type) {
        const CellRecordBlock block = CellRecordBlockOf(type);
        // Both bounds are inclusive, hence the + 1. For type 0, 10399 - 10000 + 1 = 400 registers;
        // at two per record the label ends in 200.
        const auto words = static_cast<std::uint16_t>(block.last - block.first + 1);
        PageRow row;
        row.label = std::string(kRecordItems[static_cast<std::size_t>(type)]) + " 通道1…" +
                    std::to_string(words / block.wordsPerRecord);
        row.readButton = kListButton;
        row.readFunction = 0x03;
        row.registers = {{block.first, words}};
        SetRecordType(block.format, row);
        rows.push_back(std::move(row));
    }
}

// Reads one record per request and shows each line as it arrives. The button is disabled for the
// duration, so each way out, including the early returns, has to enable it again.
void CBatteryDataPage::ListRecords() {
    form_.SetEnabled(kListButton, false);
    form_.SetText(kLeftOutput, "");
    form_.SetText(kRightOutput, "");
    const int type = form_.Selection(kTypeCombo);
    const CellRecordBlock block = CellRecordBlockOf(type);
    const std::optional<double> start = ParseTypedNumber(form_.Text(kStartField));
    const std::optional<double> count = ParseTypedNumber(form_.Text(kCountField));
    // A selection outside the known types yields a block with no words per record; there is
    // nothing to list, so it ends without a message.
    if (block.wordsPerRecord == 0) {
        form_.SetEnabled(kListButton, true);
        return;
    }
    // Cells count from 1: a start of 0 would read the previous type's last record under this
    // type's name, and a very negative one would wrap the register number.
    if (!start || *start < 1 || *start > 65535 || *start != static_cast<int>(*start)) {
        form_.SetEnabled(kListButton, true);
        return CRegisterClient::ShowInputError(form_);
    }
    const int s = static_cast<int>(*start);
    // A missing, unreadable, zero or negative count becomes 0 and lists nothing, without an error.
    // Fractions are cut off (10.7 gives 10), and the cap keeps the conversion to int within range.
    const int n = count && *count > 0 ? static_cast<int>(std::min(*count, 65535.0)) : 0;
    // Cell 3 of type 0 starts at 10000 + 2 * 2 = 10004. The sum is kept in 32 bits because a start
    // of 65535 gives 10000 + 2 * 65534 = 141068, which in 16 bits would wrap to a wrong register;
    // here it is simply past the block's end.
    std::uint32_t reg =
        block.first + std::uint32_t{block.wordsPerRecord} * static_cast<std::uint32_t>(s - 1);
    std::string left, right;
    // Stops at the count or at the end of the type's block, whichever comes first. Start 199 with
    // count 10 on type 0 reads 10396 and 10398, then 10400 lies beyond 10399, so two lines are
    // listed.
    for (int k = 0; k < n && reg <= block.last; ++k) {
        std::array<std::uint16_t, 2> words{};
        if (!client_.ReadRegs(static_cast<std::uint16_t>(reg), block.wordsPerRecord, words.data())
                 .ok()) {
            form_.SetEnabled(kListButton, true);
            // The first failed read ends the listing; the lines already shown stay in the outputs.
            return ShowReport(form_, Texts(std::nullopt, kReadFailed), RegisterOutcome::NoReply);
        }
        std::string& out = k < kLeftRecords ? left : right;
        // k counts the lines and s + k is the cell number. A one-word record leaves the second
        // word at 0.
        out += CellRecordLine(type, s + k, words);
        form_.SetText(k < kLeftRecords ? kLeftOutput : kRightOutput, out);
        reg += block.wordsPerRecord;
    }
    form_.SetEnabled(kListButton, true);
}

void CBatteryDataPage::OnCommand(int controlId) {
    if (controlId == kListButton)
        ListRecords();
}

// --- 266 -------------------------------------------------------------------------------------

CBatteryReadingsPage::CBatteryReadingsPage() : CGenericPage(Empty(266)) {}

void CBatteryReadingsPage::AdjustRows(std::vector<PageRow>& rows) const {
    // Registers already given a row, shared across the sections.
    std::set<std::uint16_t> listed;
    for (const Section& s : Sections()) {
        for (const Reading& r : s.readings) {
            // The battery state is offered by two sections: one row.
            if (!listed.insert(r.reg).second)
                continue;
            PageRow row;
            row.label = r.item;
            // A register offered twice keeps the button of the first section that lists it:
            // register 58 is tied to 2162.
            row.readButton = s.button;
            row.readFunction = 0x03;
            row.registers = {{r.reg, WordsOf(r.shown)}};
            SetReadingType(r.shown, row);
            rows.push_back(std::move(row));
        }
    }
}

PageLayout CBatteryReadingsPage::Layout() const {
    PageLayout layout;
    for (const Section& s : Sections()) {
        layout.lines.push_back({{ControlKind::Label, 0, s.title},
                                {ControlKind::Combo, s.combo, ""},
                                {ControlKind::Button, s.button, "读取"}});
        layout.lines.push_back({{ControlKind::Output, s.output, ""}});
    }
    return layout;
}

void CBatteryReadingsPage::OnInit() {
    for (const Section& s : Sections()) {
        std::vector<std::string> items;
        for (const Reading& r : s.readings)
            items.push_back(r.item);
        form_.SetItems(s.combo, items);
        form_.SetSelection(s.combo, 0);
    }
}

// Finds the section that owns the button and reads the one reading selected in its combo. An id
// that belongs to no section does nothing.
void CBatteryReadingsPage::OnCommand(int controlId) {
    for (const Section& s : Sections()) {
        if (s.button != controlId)
            continue;
        // Cleared before the read, so after a failure the section shows no value left from an
        // earlier one.
        form_.SetText(s.output, "");
        const int index = form_.Selection(s.combo);
        // The index must lie within this section's own readings before it is used; the sections
        // differ in length.
        if (index < 0 || index >= static_cast<int>(s.readings.size()))
            return;
        const Reading& r = s.readings[static_cast<std::size_t>(index)];
        std::array<std::uint16_t, 2> words{};
        const RegisterResult result = client_.ReadRegs(r.reg, WordsOf(r.shown), words.data());
        if (!result.ok())
            return ShowReport(form_, Texts(std::nullopt, kReadFailed), result);
        form_.SetText(s.output, ReadingText(s, r.shown, words.data()));
        return;
    }
}

// Registers factories, not pages: a page object comes into being only when its lambda is called.
// The battery numbers are the same ones the pages' descriptions carry as their resource.
void AddBatteryPages(PageCatalog& catalog) {
    catalog.AddCustom(kAnalogMasterPage, [] { return std::make_unique<CAnalogMasterPage>(); });
    catalog.AddCustom(262, [] { return std::make_unique<CBatteryParamsPage>(); });
    catalog.AddCustom(264, [] { return std::make_unique<CBatteryDataPage>(); });
    catalog.AddCustom(266, [] { return std::make_unique<CBatteryReadingsPage>(); });
}
