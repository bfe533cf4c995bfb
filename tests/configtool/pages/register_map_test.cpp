// The register map every page gives (ravelto-cli registers, "寄存器表…"), checked against what
// each page's description says it reads, writes and commands.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "pages/description_rows.h"
#include "pages/generic_page.h"
#include "pages/page_catalog.h"
#include "pages/register_map.h"

namespace {

// Register, length and kind must all match in the same entry, so two entries that each match in
// part do not count. The function is left out, which lets one check serve both rows that are read
// and commands that are only sent.
bool Listed(const std::vector<RegisterEntry>& map, std::uint16_t reg, std::uint16_t count,
            RowKind kind) {
    return std::any_of(map.begin(), map.end(), [&](const RegisterEntry& e) {
        return e.reg == reg && e.count == count && e.kind == kind;
    });
}

// Only entries read with function 0x03 count, so a command sent to the same register does not pass
// for a read. The length must be exact: a two-word value listed with one word fails.
bool ReadAt(const std::vector<RegisterEntry>& map, std::uint16_t reg, std::uint16_t count) {
    return std::any_of(map.begin(), map.end(), [&](const RegisterEntry& e) {
        return e.function == 0x03 && e.reg == reg && e.count == count;
    });
}

// An empty writeReg means the row writes where it reads, hence the fallback to reg. When the two
// differ either number matches: an entry read at 1060 and written at 1059 answers for both.
bool WrittenAt(const std::vector<RegisterEntry>& map, std::uint16_t reg) {
    return std::any_of(map.begin(), map.end(), [&](const RegisterEntry& e) {
        const bool writes = e.access != RowAccess::Read;
        return writes && (e.writeReg.value_or(e.reg) == reg || e.reg == reg);
    });
}

// Blocks and rows are tied together by the control id of the field they fill, not by register.
bool InBlock(const std::vector<BlockDesc>& blocks, int field) {
    return std::any_of(blocks.begin(), blocks.end(), [&](const BlockDesc& b) {
        return std::any_of(b.fields.begin(), b.fields.end(),
                           [&](const BlockField& f) { return f.field == field; });
    });
}

// Every register a description names is in its page's map, with the function, length and
// kind the description implies.
TEST(RegisterMap, EveryRegisterADescriptionNamesIsListed) {
    int pages = 0;
    for (int resource : PageCatalog::Instance().Resources()) {
        const std::unique_ptr<CDevicePage> page = PageCatalog::Instance().Create(resource);
        // The map is taken after OnInit here and in every other test that creates a page, so it
        // shows the page as it stands once initialised.
        page->OnInit();
        // The cast gives null for a page that is not a CGenericPage. Such a page has no
        // description to compare with, so it is skipped and not counted.
        const auto* generic = dynamic_cast<const CGenericPage*>(page.get());
        if (!generic)
            continue;
        ++pages;
        const std::vector<RegisterEntry> map = RegisterMapOf(page->Rows());
        const PageDescription& d = generic->Description();
        for (const RowDesc& row : d.rows) {
            SCOPED_TRACE(std::to_string(resource) + " " + row.label);
            // A row with no button of its own whose field a block fills is read by that block, so
            // the block loop below checks it with the register and length of the block's format. A
            // row that has a button is checked here even if a block fills its field too.
            const bool partOfBlock =
                row.readButton == 0 && row.setButton == 0 && InBlock(generic->Blocks(), row.field);
            if (partOfBlock)
                continue;
            // A row with a choice has to be readable even when its read kind is None.
            if (row.read.kind != ReadKind::None || row.choice) {
                EXPECT_TRUE(ReadAt(map, row.read.reg, WordsOf(row.read.kind)));
            }
            // A write given on a read-only row is not expected in the map.
            if (row.write.kind != WriteKind::None && !row.readOnly) {
                EXPECT_TRUE(WrittenAt(map, row.write.reg));
            }
        }
        for (const BlockDesc& block : generic->Blocks()) {
            for (const BlockField& f : block.fields) {
                SCOPED_TRACE(std::to_string(resource) + " block field " + std::to_string(f.field));
                // The offset counts registers from the start of the block: offset 3 in a block at
                // 10 is looked for at 13.
                const auto reg = static_cast<std::uint16_t>(block.reg + f.offset);
                // Each field needs an entry with its own length and type; one entry spanning the
                // whole block would not match.
                EXPECT_TRUE(std::any_of(map.begin(), map.end(), [&](const RegisterEntry& e) {
                    return e.reg == reg && e.count == WordCount(f.format) &&
                           e.type == TypeOf(f.format);
                }));
            }
        }
        for (const CommandDesc& c : d.commands) {
            SCOPED_TRACE(std::to_string(resource) + " command " + c.text);
            // A command from a description is only sent, so its function is the writing one and
            // must differ from 0x03. Commands that a page also reads, such as register 65 of page
            // 146, do carry 0x03 and are checked in a later test.
            EXPECT_TRUE(std::any_of(map.begin(), map.end(), [&](const RegisterEntry& e) {
                return e.reg == c.reg && e.kind == RowKind::Command && e.function != 0x03;
            }));
        }
    }
    // Without a lower bound the test would pass with nothing checked if the catalog were empty or
    // the cast failed for every page.
    EXPECT_GT(pages, 90);
}

// How a row's read reads as a value type, scale and decimals.
TEST(RegisterMap, ReadsGiveTheirTypeScaleAndDecimals) {
    struct Case {
        ReadSpec read;
        RowValueType type;
        std::uint16_t count;
        double scale;
        int decimals;
    };
    // The count follows the width of the value: one register for 16 bits, two for 32, four for a
    // Double. A read given without a scale has 1.0, and a Float given without decimals shows 6.
    const Case cases[] = {
        {S16(48, 0.1, 1), RowValueType::S16, 1, 0.1, 1},
        {ScaledU16(3, 0.01, 2), RowValueType::U16, 1, 0.01, 2},
        {U16(7), RowValueType::U16, 1, 1.0, 0},
        {U32(8), RowValueType::U32, 2, 1.0, 0},
        {S32(8, 0.001, 3), RowValueType::S32, 2, 0.001, 3},
        {Float(10), RowValueType::F32, 2, 1.0, 6},
        {FloatDec(10, 2), RowValueType::F32, 2, 1.0, 2},
        {Double(96, 12), RowValueType::F64, 4, 1.0, 12},
        {Version(200), RowValueType::Text, 1, 1.0, 0},
        {Texts(2, {{0, "无水"}, {1, "有水"}}), RowValueType::Choice, 1, 1.0, 0},
    };
    for (const Case& c : cases) {
        PageDescription d;
        // The row has a read button but no set button and no write, which is why Read access and
        // the kind Value are expected for every case.
        d.rows = {{.label = "值", .field = 1000, .readButton = 1001, .read = c.read}};
        const std::vector<RegisterEntry> map = RegisterMapOf(DescribeRows(d, {}));
        // This has to be an ASSERT, since front() on an empty vector is undefined.
        ASSERT_EQ(map.size(), 1u);
        const RegisterEntry& e = map.front();
        SCOPED_TRACE(ValueTypeName(c.type));
        EXPECT_EQ(e.type, c.type);
        EXPECT_EQ(e.reg, c.read.reg);
        EXPECT_EQ(e.count, c.count);
        EXPECT_DOUBLE_EQ(e.scale, c.scale);
        EXPECT_EQ(e.decimals, c.decimals);
        EXPECT_EQ(e.access, RowAccess::Read);
        EXPECT_EQ(e.kind, RowKind::Value);
    }
    PageDescription d;
    // The read alone would make this a U16. The choice turns the type into Choice, and the write
    // to the same register 117 has to join the read in one ReadWrite entry instead of adding a
    // second.
    d.rows = {{.label = "模拟量类型",
               .field = 1477,
               .readButton = 1471,
               .setButton = 1472,
               .read = U16(117),
               .write = WriteChoice(117),
               .choice = ChoiceDesc{{"4-20mA", "0-5V"}, {}, -1}}};
    const std::vector<RegisterEntry> map = RegisterMapOf(DescribeRows(d, {}));
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.front().type, RowValueType::Choice);
    EXPECT_EQ(map.front().choices, (std::vector<std::string>{"4-20mA", "0-5V"}));
    EXPECT_EQ(map.front().access, RowAccess::ReadWrite);
    EXPECT_EQ(map.front().kind, RowKind::Parameter);
    EXPECT_EQ(map.front().writeFunction, 0x06);
}

// Pages laid out by code state their rows themselves: 244's grid, 262's mode block and clock,
// 251's coefficients written as whole words.
TEST(RegisterMap, PagesLaidOutByCodeStateTheirRows) {
    const auto mapOf = [](int resource) {
        const std::unique_ptr<CDevicePage> page = PageCatalog::Instance().Create(resource);
        page->OnInit();
        return RegisterMapOf(page->Rows());
    };
    const std::vector<RegisterEntry> master = mapOf(244);
    // The second group is spaced four registers apart but each value takes two: 128, 132, 136 and
    // 140. The registers between are not free; the last test finds a 32-bit value at 142.
    for (std::uint16_t n = 0; n < 4; ++n) {
        EXPECT_TRUE(Listed(master, static_cast<std::uint16_t>(4112 + n), 1, RowKind::Parameter));
        EXPECT_TRUE(Listed(master, static_cast<std::uint16_t>(128 + 4 * n), 2, RowKind::Parameter));
    }
    EXPECT_TRUE(Listed(master, 84, 1, RowKind::Command));
    const std::vector<RegisterEntry> battery = mapOf(262);
    EXPECT_TRUE(Listed(battery, 55, 1, RowKind::Parameter));
    EXPECT_TRUE(Listed(battery, 96, 1, RowKind::Clock));
    const std::vector<RegisterEntry> wire = mapOf(251);
    // Four registers in one entry hold one 64-bit coefficient.
    EXPECT_TRUE(Listed(wire, 96, 4, RowKind::Calibration));
    const auto k1 =
        std::find_if(wire.begin(), wire.end(), [](const RegisterEntry& e) { return e.reg == 96; });
    ASSERT_NE(k1, wire.end());
    // Function 0x10 writes several registers in one request, so the four words arrive together;
    // 0x06 carries a single register.
    EXPECT_EQ(k1->writeFunction, 0x10);
}

std::vector<RegisterEntry> MapOf(int resource) {
    const std::unique_ptr<CDevicePage> page = PageCatalog::Instance().Create(resource);
    page->OnInit();
    return RegisterMapOf(page->Rows());
}

// Gives the first entry at the register, or nullptr; an empty label accepts any. The pointer leads
// into the map passed in, so the map must outlive it: keep it in a variable, or use the result
// within the same expression.
const RegisterEntry* EntryAt(const std::vector<RegisterEntry>& map, std::uint16_t reg,
                             const std::string& label = "") {
    const auto it = std::find_if(map.begin(), map.end(), [&](const RegisterEntry& e) {
        return e.reg == reg && (label.empty() || e.label == label);
    });
    return it == map.end() ? nullptr : &*it;
}

// Rows that a page's own code reads and writes (clocks, blocks, records, commands picked by a
// combo) are in its map with their registers and kind.
TEST(RegisterMap, RowsWorkedByThePagesOwnCodeAreListed) {
    using enum RowKind;
    struct Case {
        int page;
        std::uint16_t reg, count;
        RowKind kind;
        std::uint8_t function;  // how it is read, or written when it is not read
    };
    const Case cases[] = {
        {189, 96, 7, Clock, 0x03},      {242, 52, 3, Clock, 0x03},
        {276, 1060, 6, Clock, 0x03},    {276, 1072, 2, Value, 0x03},
        {256, 528, 2, Parameter, 0x03}, {256, 646, 2, Parameter, 0x03},
        {214, 0, 1, Value, 0x03},       {214, 7, 1, Value, 0x03},
        {216, 0, 1, Command, 0x06},     {216, 3, 1, Command, 0x06},
        {197, 83, 1, Command, 0x06},    {197, 84, 1, Command, 0x06},
        {146, 65, 1, Command, 0x03},    {146, 66, 1, Parameter, 0x03},
        {236, 65, 1, Command, 0x03},    {264, 10000, 400, Value, 0x03},
        {264, 11400, 200, Value, 0x03}, {264, 12400, 400, Value, 0x03},
        {266, 12200, 2, Value, 0x03},   {266, 58, 1, Value, 0x03},
        {266, 12320, 2, Value, 0x03},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page << " register " << c.reg);
        const std::vector<RegisterEntry> map = MapOf(c.page);
        const RegisterEntry* e = EntryAt(map, c.reg);
        // ASSERT leaves the whole test, so the cases after a missing entry are not run.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->count, c.count);
        EXPECT_EQ(e->kind, c.kind);
        EXPECT_EQ(e->function, c.function);
    }
    // The clocks are set with one function 16; the radar's from its flag word on.
    for (const auto& [page, reg] : {std::pair{189, 96}, {242, 52}, {276, 1060}})
        EXPECT_EQ(EntryAt(MapOf(page), static_cast<std::uint16_t>(reg))->writeFunction, 0x10);
    // The read and the write start at different registers, so writeReg must be filled in. The
    // temporary map lives until the end of the statement, which keeps the pointer valid.
    EXPECT_EQ(EntryAt(MapOf(276), 1060)->writeReg, 1059);
    // The tilt sensor's "校准" reads nothing: each item writes its own command value.
    const std::vector<RegisterEntry> tilt = MapOf(197);
    EXPECT_EQ(EntryAt(tilt, 83)->commandValue, 103u);
    EXPECT_EQ(EntryAt(tilt, 84)->commandValue, 82u);
    EXPECT_FALSE(std::any_of(tilt.begin(), tilt.end(),
                             [](const RegisterEntry& e) { return e.label == "校准"; }));
    // Sixty section coordinates, and the battery state read by two sections listed once.
    const std::vector<RegisterEntry> section = MapOf(256);
    // The range 528 to 647 is 120 registers, and at two registers a coordinate that makes 60
    // entries. The table above checks the first, 528, and the last, 646.
    EXPECT_EQ(std::count_if(section.begin(), section.end(),
                            [](const RegisterEntry& e) { return e.reg >= 528 && e.reg < 648; }),
              60);
    const std::vector<RegisterEntry> readings = MapOf(266);
    EXPECT_EQ(std::count_if(readings.begin(), readings.end(),
                            [](const RegisterEntry& e) { return e.reg == 58; }),
              1);
}

// The combos of the pages laid out by code give their items and the value each stands for.
TEST(RegisterMap, CombosOfPagesLaidOutByCodeGiveTheirValues) {
    // The values are in the order of the combo's items and need not equal the index: for 2307 the
    // item at index 3 stands for 3, but for 4128 the item at index 1 stands for 3.
    struct Case {
        int page;
        std::uint16_t reg;
        std::vector<int> values;
    };
    const Case cases[] = {
        {244, 80, {-1, 0, 1}},              // 设备模式
        {244, 4096, {-1, 0, 1}},            // 使能
        {244, 4128, {0, 3, 4}},             // 功能码: the empty item is written as 0
        {244, 2307, {-1, 1, 2, 3}},         // 输出类型
        {262, 48, {-1, 0, 1}},              // 测量电阻使能
        {262, 49, {-1, 0, 1}},              // 工作模式
        {146, 66, {-1, 0, 1, 2, 3, 4, 5}},  // 继电器关联
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page << " register " << c.reg);
        const std::vector<RegisterEntry> map = MapOf(c.page);
        const RegisterEntry* e = EntryAt(map, c.reg);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->type, RowValueType::Choice);
        EXPECT_EQ(e->choiceValues, c.values);
        // Items and values are paired by index, so a list of another length would leave an item
        // without its value.
        EXPECT_EQ(e->choices.size(), c.values.size());
    }
    const std::vector<RegisterEntry> master = MapOf(244);
    const RegisterEntry* type = EntryAt(master, 4179);
    ASSERT_NE(type, nullptr);
    // Only the length and the last value are checked here. They fit a list counting up from -1,
    // whose fourteenth value is -1 + 13 = 12.
    EXPECT_EQ(type->choices.size(), 14u);
    EXPECT_EQ(type->choiceValues.back(), 12);
    EXPECT_EQ(EntryAt(master, 142)->type, RowValueType::S32);
}

}  // namespace
