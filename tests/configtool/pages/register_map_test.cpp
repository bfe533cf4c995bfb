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

bool Listed(const std::vector<RegisterEntry>& map, std::uint16_t reg, std::uint16_t count,
            RowKind kind) {
    return std::any_of(map.begin(), map.end(), [&](const RegisterEntry& e) {
        return e.reg == reg && e.count == count && e.kind == kind;
    });
}

bool ReadAt(const std::vector<RegisterEntry>& map, std::uint16_t reg, std::uint16_t count) {
    return std::any_of(map.begin(), map.end(), [&](const RegisterEntry& e) {
        return e.function == 0x03 && e.reg == reg && e.count == count;
    });
}

bool WrittenAt(const std::vector<RegisterEntry>& map, std::uint16_t reg) {
    return std::any_of(map.begin(), map.end(), [&](const RegisterEntry& e) {
        const bool writes = e.access != RowAccess::Read;
        return writes && (e.writeReg.value_or(e.reg) == reg || e.reg == reg);
    });
}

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
        page->OnInit();
        const auto* generic = dynamic_cast<const CGenericPage*>(page.get());
        if (!generic)
            continue;
        ++pages;
        const std::vector<RegisterEntry> map = RegisterMapOf(page->Rows());
        const PageDescription& d = generic->Description();
        for (const RowDesc& row : d.rows) {
            SCOPED_TRACE(std::to_string(resource) + " " + row.label);
            const bool partOfBlock =
                row.readButton == 0 && row.setButton == 0 && InBlock(generic->Blocks(), row.field);
            if (partOfBlock)
                continue;
            if (row.read.kind != ReadKind::None || row.choice) {
                EXPECT_TRUE(ReadAt(map, row.read.reg, WordsOf(row.read.kind)));
            }
            if (row.write.kind != WriteKind::None && !row.readOnly) {
                EXPECT_TRUE(WrittenAt(map, row.write.reg));
            }
        }
        for (const BlockDesc& block : generic->Blocks()) {
            for (const BlockField& f : block.fields) {
                SCOPED_TRACE(std::to_string(resource) + " block field " + std::to_string(f.field));
                const auto reg = static_cast<std::uint16_t>(block.reg + f.offset);
                EXPECT_TRUE(std::any_of(map.begin(), map.end(), [&](const RegisterEntry& e) {
                    return e.reg == reg && e.count == WordCount(f.format) &&
                           e.type == TypeOf(f.format);
                }));
            }
        }
        for (const CommandDesc& c : d.commands) {
            SCOPED_TRACE(std::to_string(resource) + " command " + c.text);
            EXPECT_TRUE(std::any_of(map.begin(), map.end(), [&](const RegisterEntry& e) {
                return e.reg == c.reg && e.kind == RowKind::Command && e.function != 0x03;
            }));
        }
    }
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
        d.rows = {{.label = "值", .field = 1000, .readButton = 1001, .read = c.read}};
        const std::vector<RegisterEntry> map = RegisterMapOf(DescribeRows(d, {}));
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
    for (std::uint16_t n = 0; n < 4; ++n) {
        EXPECT_TRUE(Listed(master, static_cast<std::uint16_t>(4112 + n), 1, RowKind::Parameter));
        EXPECT_TRUE(Listed(master, static_cast<std::uint16_t>(128 + 4 * n), 2, RowKind::Parameter));
    }
    EXPECT_TRUE(Listed(master, 84, 1, RowKind::Command));
    const std::vector<RegisterEntry> battery = mapOf(262);
    EXPECT_TRUE(Listed(battery, 55, 1, RowKind::Parameter));
    EXPECT_TRUE(Listed(battery, 96, 1, RowKind::Clock));
    const std::vector<RegisterEntry> wire = mapOf(251);
    EXPECT_TRUE(Listed(wire, 96, 4, RowKind::Calibration));
    const auto k1 =
        std::find_if(wire.begin(), wire.end(), [](const RegisterEntry& e) { return e.reg == 96; });
    ASSERT_NE(k1, wire.end());
    EXPECT_EQ(k1->writeFunction, 0x10);
}

}  // namespace
