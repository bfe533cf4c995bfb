// Which register each row reads or writes, and in which format, per member and type item.

#include "gas_fixture.h"

namespace {

using enum GasRow;

class GasValueTest : public GasPageTest {
  protected:
    void SetUp() override { StartDevice("generic"); }
};

// The gas value: its register and format. The other candidate register holds a different
// value, so that reading the wrong one shows.
TEST_F(GasValueTest, GasValueRegisterAndFormatPerMember) {
    struct Case {
        int resource;
        int item;  // -1: the default
        std::uint16_t reg;
        std::uint16_t raw;
        const char* text;
    };
    const Case cases[] = {
        {145, 1, 2, 0xFFFF, "65535"},   // U
        {145, 3, 2, 250, "2.50"},       // high concentration: U0.01
        {146, -1, 2, 0xFFFF, "-1"},     // S1
        {147, -1, 0, 0xFFFF, "65535"},  // U, register 0
        {148, -1, 2, 1234, "12.34"},    // S0.01
        {150, -1, 2, 0xFFF1, "-1.5"},   // S0.1
        {151, -1, 2, 0xFFFF, "65535"},  // U
        {152, 3, 2, 0xFFFF, "-0.1"},    // 0-50ppm: S0.1
        {152, 4, 2, 0xFFFF, "65535"},   // 0-100ppm: U
        {154, 2, 2, 250, "2.50"},       // 0-10ppm: S0.01
        {154, 1, 2, 250, "25.0"},       // 0-100ppm: S0.1
        {201, -1, 2, 0xFF9C, "-1.00"},  // S0.01
        {202, -1, 2, 0xFFFF, "-1"},     // S1
        {209, 0, 2, 300, "300"},        // SF6 at 2 without oxygen
        {209, 3, 0, 0xFFFF, "-1"},      // and at 0 with it
        {209, 4, 0, 301, "301"},        // display model: 0
        {236, -1, 2, 0xFFFF, "65535"},  // U1
        {237, -1, 2, 1234, "1.234"},    // U0.001
        {247, -1, 2, 0xFFFF, "-1"},     // S1
        {252, 0, 2, 0xFFFF, "-0.1"},    // S0.1
        {252, 2, 0, 123, "12.3"},       // phosphine display model: register 0
        {295, 1, 2, 55, "5.5"},
        {295, 2, 0, 56, "5.6"},  // refrigerant display model: register 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.resource << " item " << c.item);
        MakePage(c.resource);
        if (c.item >= 0)
            SelectItem(c.item);
        device.SetRegister(0, 7);
        device.SetRegister(2, 7);
        device.SetRegister(c.reg, c.raw);
        TakeReads();
        Click(Ids()[Gas].query);
        EXPECT_EQ(Form().Text(Ids()[Gas].field), c.text);
        EXPECT_EQ(TakeReads(1), std::vector<std::uint16_t>{c.reg});
        EXPECT_TRUE(TakeMessages().empty());
    }
}

TEST_F(GasValueTest, No2ShowsPpmAndMgPerCubicMetre) {
    MakePage(149);
    device.SetRegister(2, 100);
    TakeReads();
    Click(Ids()[Gas].query);
    EXPECT_EQ(Form().Text(Ids()[Gas].field), "1.00");
    EXPECT_EQ(Form().Text(Ids()[GasMg].field), "2.05");
    EXPECT_EQ(TakeReads(2), (std::vector<std::uint16_t>{2, 2}));
}

// Parameter rows: register and format of the read, and what a set writes.
TEST_F(GasValueTest, ParameterRowsReadAndWriteTheirRegisters) {
    struct Case {
        int resource;
        int item;
        GasRow row;
        std::uint16_t reg;
        std::uint16_t raw;
        const char* shown;
        const char* typed;
        std::uint16_t written;
    };
    const Case cases[] = {
        {146, 2, Upper, 54, 0xFFFF, "-1", "12.9", 12},
        {146, 2, UpperUpper, 52, 300, "300", "-3", 0xFFFD},
        {146, 2, Hysteresis, 68, 5, "5", "6", 6},
        {150, 2, Calibration, 56, 0xFFF1, "-1.5", "12.34", 123},
        {150, 1, TempUpper, 48, 500, "50.0", "-1.5", 0xFFF1},
        {150, 1, HumCalibration, 53, 0xFFF6, "-1.0", "2", 20},
        {151, 2, Upper, 54, 0xFFFF, "65535", "65535", 0xFFFF},
        {151, 2, LowerLower, 53, 0xFFFF, "-0.1", "0.5", 5},
        {152, 6, Lower, 55, 15, "1.5", "2.5", 25},       // 0-50ppm display: S0.1
        {152, 7, Lower, 55, 0xFFFF, "65535", "70", 70},  // 0-100ppm display: U
        {154, 3, Upper, 54, 15, "1.5", "2.5", 25},
        {154, 0, UpperUpper, 52, 15, "1.5", "2.5", 25},
        {201, 2, Upper, 54, 1234, "12.34", "12.34", 1234},  // HCHO: hundredths
        {201, 2, Backlight, 64, 50, "0.50", "0.3", 30},
        {146, 2, Backlight, 64, 30, "30", "31", 31},
        {236, 2, Hysteresis, 57, 7, "7", "8", 8},  // H2 keeps its hysteresis at 57
        {252, 2, Calibration, 56, 0xFFFF, "-0.1", "-0.1", 0xFFFF},
        {145, 1, Upper, 54, 0xFFFF, "65535", "800", 800},  // CO2: U
        {145, 3, Upper, 54, 250, "2.50", "2.5", 250},      // high concentration: U0.01
        {145, 3, Calibration, 56, 0xFFFF, "-0.01", "-0.05", 0xFFFB},
        {145, 1, Calibration, 56, 0xFFFF, "-1", "3", 3},
        {145, 3, UpperUpper, 52, 0xFFFF, "65535", "9", 9},  // second-level limits stay U
        {145, 4, Backlight, 64, 20, "20", "21", 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.resource << " item " << c.item << " register " << c.reg);
        MakePage(c.resource);
        SelectItem(c.item);
        device.SetRegister(c.reg, c.raw);
        TakeReads();
        const RowIds& ids = Ids()[c.row];
        Click(ids.query);
        EXPECT_EQ(Form().Text(ids.field), c.shown);
        EXPECT_EQ(TakeReads(1), std::vector<std::uint16_t>{c.reg});

        Form().SetText(ids.field, c.typed);
        Click(ids.set);
        EXPECT_EQ(device.GetRegister(c.reg), c.written);
        EXPECT_EQ(TakeWrites(1).size(), 1u);
        EXPECT_EQ(TakeMessages(), std::vector<FormMessage>{kWriteOk});
    }
}

TEST_F(GasValueTest, SilentDeviceEmptiesTheFieldAndSaysSo) {
    MakePage(146);
    Form().SetText(Ids()[Gas].field, "12");
    device.SetFault(sim::Fault::NoReply());
    Click(Ids()[Gas].query);
    EXPECT_EQ(Form().Text(Ids()[Gas].field), "");
    EXPECT_EQ(TakeMessages(),
              (std::vector<FormMessage>{{"读取格式错误", "警告", MessageIcon::Exclamation}}));
}

}  // namespace
