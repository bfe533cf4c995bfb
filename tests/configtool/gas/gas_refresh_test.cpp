// The live refresh: which registers it reads for the selected kind, in which order.

#include "gas_fixture.h"

namespace {

using enum GasRow;
using Reads = std::vector<std::uint16_t>;

class GasRefreshTest : public GasPageTest {};

TEST_F(GasRefreshTest, ReadsPerKind) {
    StartDevice("generic");
    struct Case {
        int resource;
        int item;
        Reads reads;
    };
    const Case cases[] = {
        {146, 1, {1, 0, 2}},  // "一氧化碳温湿度一体"
        {146, 0, {2}},        // "单一氧化碳浓度"
        {146, 2, {2}},
        {147, 1, {0}},
        {149, 1, {1, 0, 2, 2}},  // ppm, then mg/m3
        {152, 0, {2}},
        {152, 6, {1, 0, 2}},
        {154, 3, {1, 0, 2}},
        {145, 0, {2}},
        {145, 2, {2}},
        {145, 4, {1, 0, 2}},
        {247, 1, {0, 1, 2}},  // humidity first on the
                              // smoke page
        {237, 1, {1, 0, 2}},
        {252, 2, {0}},  // phosphine display: gas in register 0
        {295, 1, {1, 0, 2}},
        {209, 0, {2}},
        {209, 1, {1, 0, 2}},
        {209, 2, {0, 1}},
        {209, 3, {0, 1, 2, 3}},
        {209, 4, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.resource << " item " << c.item);
        MakePage(c.resource);
        SelectItem(c.item);
        TakeReads();
        page->Refresh();
        EXPECT_EQ(TakeReads(c.reads.size()), c.reads);
        EXPECT_TRUE(TakeMessages().empty());
    }
}

// Refreshing the SF6 page with oxygen, temperature and humidity fills each field from its
// own register.
TEST_F(GasRefreshTest, Sf6WithOxygenFillsEveryField) {
    StartDevice("sf6-o2-th");
    device.SetRegisters(0, {300, 209, 235, 552});
    MakePage(209);
    page->Refresh();
    EXPECT_EQ(Form().Text(Ids()[Gas].field), "300");
    EXPECT_EQ(Form().Text(Ids()[Oxygen].field), "20.9");
    EXPECT_EQ(Form().Text(Ids()[Temperature].field), "23.5");
    EXPECT_EQ(Form().Text(Ids()[Humidity].field), "55.2");
}

// H2 shows whole ppm on a query and as an unsigned integer on refresh.
TEST_F(GasRefreshTest, HydrogenReadsUnsignedBothWays) {
    StartDevice("gas-th");
    device.SetRegisters(0, {552, 0xFF38, 0xFFFF});
    MakePage(236);
    page->Refresh();
    EXPECT_EQ(Form().Text(Ids()[Temperature].field), "-20.0");
    EXPECT_EQ(Form().Text(Ids()[Humidity].field), "55.2");
    EXPECT_EQ(Form().Text(Ids()[Gas].field), "65535");
    Form().SetText(Ids()[Gas].field, "");
    Click(Ids()[Gas].query);
    EXPECT_EQ(Form().Text(Ids()[Gas].field), "65535");
}

// A bare sensor answers only its gas register: refreshing it as a temperature/humidity model
// leaves those fields empty and shows nothing, and the gas value still arrives.
TEST_F(GasRefreshTest, FailedReadsAreSilentAndDoNotStopTheOthers) {
    StartDevice("gas");
    device.SetRegister(2, 17);
    MakePage(146);
    Form().SetText(Ids()[Temperature].field, "x");
    page->Refresh();
    EXPECT_EQ(Form().Text(Ids()[Temperature].field), "");
    EXPECT_EQ(Form().Text(Ids()[Humidity].field), "");
    EXPECT_EQ(Form().Text(Ids()[Gas].field), "17");
    EXPECT_TRUE(TakeMessages().empty());
}

}  // namespace
