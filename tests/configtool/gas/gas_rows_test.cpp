// The rows a gas page offers follow the selected "传感器类型" item: each query reads the
// register its row names, and the format and unit are those of the item.

#include <algorithm>

#include "gas_fixture.h"

namespace {

class GasRowsTest : public GasPageTest {
  protected:
    void SetUp() override { StartDevice("gas-display"); }

    const PageRow& RowAt(const std::vector<PageRow>& rows, std::uint16_t reg,
                         const std::string& label) {
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const PageRow& r) {
            return r.label == label && r.registers.front().first == reg;
        });
        EXPECT_NE(it, rows.end()) << label << " at " << reg;
        static const PageRow none;
        return it == rows.end() ? none : *it;
    }
};

// Members whose items move a row to another register or format: CO2 (formats), SF6 (gas and
// temperature/humidity registers), phosphine (gas register), hydrogen (its hysteresis).
TEST_F(GasRowsTest, EveryQueryReadsTheRegisterItsRowNamesUnderEachItem) {
    for (int resource : {145, 209, 252, 236}) {
        MakePage(resource);
        for (std::size_t item = 0; item < page->Member().items.size(); ++item) {
            SelectItem(static_cast<int>(item));
            for (const PageRow& row : page->Rows()) {
                if (row.readButton == 0 || !row.Reads())
                    continue;
                SCOPED_TRACE(testing::Message()
                             << resource << " item " << item << " " << row.label);
                TakeReads();
                Click(row.readButton);
                const std::vector<std::uint16_t> reads = TakeReads(1);
                ASSERT_FALSE(reads.empty());
                EXPECT_EQ(reads.front(), row.registers.front().first);
                TakeMessages();
            }
        }
    }
}

TEST_F(GasRowsTest, FormatAndUnitAreThoseOfTheSelectedItem) {
    MakePage(145);
    SelectItem(2);  // "单高浓度二氧化碳": hundredths of a %vol
    std::vector<PageRow> rows = page->Rows();
    EXPECT_DOUBLE_EQ(RowAt(rows, 2, "CO2").scale, 0.01);
    EXPECT_EQ(RowAt(rows, 2, "CO2").unit, "%vol");
    EXPECT_EQ(RowAt(rows, 56, "CO2校准").type, RowValueType::S16);
    EXPECT_DOUBLE_EQ(RowAt(rows, 54, "CO2上限").scale, 0.01);
    SelectItem(0);  // "单二氧化碳": whole ppm
    rows = page->Rows();
    EXPECT_DOUBLE_EQ(RowAt(rows, 2, "CO2").scale, 1.0);
    EXPECT_EQ(RowAt(rows, 2, "CO2").unit, "ppm");
    EXPECT_DOUBLE_EQ(RowAt(rows, 54, "CO2上限").scale, 1.0);
}

}  // namespace
