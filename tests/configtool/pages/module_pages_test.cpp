// The signal-module and pressure/level pages against simulated devices: what each button
// reads and shows, what each set writes, the live boxes and refreshes, and what the pages do
// with failed or short replies.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "page_tables.h"

namespace {

using Requests = std::vector<SimulatedDevice::Request>;
using Messages = std::vector<FormMessage>;

// Runs the module and transmitter pages against simulated devices, largely from tables: kReads,
// kWrites and kLive hold the cases, and one test walks each table. A case names a device profile
// and a page; its test loads registers, builds the page, prepares its fields, clears the log,
// clicks, and compares fields, messages, requests or registers. The order matters, because traffic
// from the preparation must not count as the click's own. The other tests cover faults,
// calculations and layouts that do not fit a table. The message constants are the exact text,
// caption and icon compared.
const FormMessage kWritten{"写入成功", "", MessageIcon::Information};
// The three success messages differ only in caption or icon, and a page can mix them: on page 272
// a unit set answers with kWrittenWarning and a float set with kWrittenWide. Swapping one for
// another fails the comparison.
const FormMessage kWrittenWide{"写入成功", "", MessageIcon::Exclamation};
const FormMessage kWrittenWarning{"写入成功", "警告", MessageIcon::Exclamation};
const FormMessage kWriteFailed{"写入失败", "警告", MessageIcon::Exclamation};
const FormMessage kInputError{"参数输入错误!", "警告", MessageIcon::Exclamation};
// Not interchangeable with kInputError: page 216 gives the range message even for "abc" or an
// empty set value, while pages 251, 270, 272 and 274 answer bad input with kInputError.
const FormMessage kRangeError{"输入范围0-4095", "警告", MessageIcon::Exclamation};
const FormMessage kNoReply{"读取格式错误", "警告", MessageIcon::Exclamation};

// Gives the two registers of a float, high word first: 1.0f is 0x3F800000 and becomes 0x3F80,
// 0x0000. memcpy copies the bits without breaking the aliasing rules.
std::vector<std::uint16_t> FloatWords(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return {static_cast<std::uint16_t>(bits >> 16), static_cast<std::uint16_t>(bits & 0xFFFF)};
}

// Same order for the four registers of a double: 1.5 is 0x3FF8000000000000 and becomes 0x3FF8, 0,
// 0, 0. Each cast keeps the low sixteen bits of the shifted value, so no mask is needed.
std::vector<std::uint16_t> DoubleWords(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return {static_cast<std::uint16_t>(bits >> 48), static_cast<std::uint16_t>(bits >> 32),
            static_cast<std::uint16_t>(bits >> 16), static_cast<std::uint16_t>(bits)};
}

struct RegisterValues {
    std::uint16_t reg;
    std::vector<std::uint16_t> words;
};

// One button press and what it must show. The page converts raw readings: on page 215 a reading of
// 2048 is 4 + 16 * 2048 / 4096 = 12.000 with input type 0, and 10 * 2048 / 4096 = 5.000 with type
// 2.
struct ReadCase {
    const char* what;
    const char* profile;
    int page;
    // Loaded before the page is built. Signed values appear as their sixteen bits: 0xFFFB is -5 on
    // page 270, and 0xFFF6 is -10, shown in tenths as -1.0 on page 300.
    std::vector<RegisterValues> device;
    // Must not be empty. Clicks before the last bring the page into a state, as when 1672 reads
    // the input type that 1673 then converts by; without it the analog values on page 215 are
    // 0.000.
    std::vector<int> clicks;  // the last one is checked
    // Field id and expected text. Values exactly halfway between two decimals round to the even
    // digit, as printf commonly does: 1850.25 becomes "1850.2" and -3.25 becomes "-3.2".
    std::vector<std::pair<int, std::string>> texts;
    // Combo id and expected item. Unit combos have an empty item first, so a unit code is shown
    // one higher: on page 272 code 9 selects item 10, and code 10, which has no item, selects 0.
    std::vector<std::pair<int, int>> selections;
    // Function, first register and register count, in order. An empty list means that the requests
    // are not compared, not that none are expected.
    Requests requests;  // of the last click
};

// clang-format off
const ReadCase kReads[] = {
    {"215 input type 4-20mA", "analog-in-4", 215, {{16, {0}}}, {1672}, {{1678, "4-20mA"}}, {}, {{3, 16, 1}}},
    {"215 input type 0-10V", "analog-in-4", 215, {{16, {2}}}, {1672}, {{1678, "0-10V"}}, {}, {{3, 16, 1}}},
    {"215 input type 7", "analog-in-4", 215, {{16, {7}}}, {1672}, {{1678, "未知"}}, {}, {{3, 16, 1}}},
    {"215 channels as 4-20mA", "analog-in-4", 215, {{0, {2048, 0, 4096, 1024}}, {16, {0}}}, {1672, 1673},
     {{1674, "2048"}, {1056, "0"}, {1057, "4096"}, {1675, "1024"},
      {1059, "12.000"}, {1060, "4.000"}, {1061, "20.000"}, {1062, "8.000"}}, {},
     {{3, 0, 1}, {3, 1, 1}, {3, 2, 1}, {3, 3, 1}}},
    {"215 channels as 0-10V", "analog-in-4", 215, {{0, {2048, 4096, 0, 1}}, {16, {2}}}, {1672, 1673},
     {{1059, "5.000"}, {1060, "10.000"}, {1061, "0.000"}, {1062, "0.002"}}, {}, {}},
    {"215 channels before the type is known", "analog-in-4", 215, {{0, {2048, 4096, 0, 1}}}, {1673},
     {{1674, "2048"}, {1059, "0.000"}, {1060, "0.000"}}, {}, {}},
    {"215 channels after type 7", "analog-in-4", 215, {{0, {2048, 4096, 0, 1}}, {16, {7}}}, {1672, 1673},
     {{1678, "未知"}, {1059, "0.000"}, {1062, "0.000"}}, {}, {}},
    {"214 channel types", "analog-in-8", 214,
     {{16, {1}}, {32, {2}}, {48, {0}}, {64, {3}}, {80, {2}}, {96, {1}}, {112, {65535}}, {128, {2}}},
     {1693}, {}, {{1679, 1}, {1680, 2}, {1681, 0}, {1682, 0}, {1683, 2}, {1684, 1}, {1685, 0}, {1686, 2}},
     {{3, 16, 1}, {3, 32, 1}, {3, 48, 1}, {3, 64, 1}, {3, 80, 1}, {3, 96, 1}, {3, 112, 1}, {3, 128, 1}}},
    {"214 AD exchange", "analog-in-8", 214,
     {{0, {4096, 4096, 4096, 2048, 0, 1, 65535, 100}}, {16, {1}}, {32, {2}}, {48, {0}}, {64, {1}},
      {80, {1}}, {96, {2}}, {112, {2}}, {128, {1}}},
     {1693, 1696},
     {{1687, "4096"}, {1054, "4096"}, {1688, "4096"}, {1056, "2048"}, {1057, "0"}, {1689, "1"},
      {1059, "65535"}, {1060, "100"},
      {1690, "20.000"}, {1055, "5.000"}, {1691, "0.000"}, {1058, "10.000"}, {1061, "0.000"},
      {1692, "0.001"}, {1062, "79.999"}, {1063, "0.488"}}, {}, {{3, 0, 8}}},
    {"216 output types", "analog-out-4", 216, {{2100, {3}}, {2116, {0}}, {2132, {1}}, {2148, {4}}},
     {1701}, {}, {{1697, 3}, {1698, 0}, {1699, 1}, {1700, 0}},
     {{3, 2100, 1}, {3, 2116, 1}, {3, 2132, 1}, {3, 2148, 1}}},
    {"229 standard 4-20mA", "analog-in-2", 229, {{0, {491, 163}}}, {1757},
     {{1753, "491"}, {1754, "163"}, {1755, "12.000"}, {1756, "4.000"}}, {}, {{3, 0, 1}, {3, 1, 1}}},
    {"251 temperature", "vibrating-wire", 251, {{0, FloatWords(-3.25f)}}, {2042}, {{2041, "-3.2"}}, {}, {{3, 0, 2}}},
    {"251 physical value", "vibrating-wire", 251, {{2, FloatWords(12.3456f)}}, {2044}, {{2043, "12.346"}}, {}, {{3, 2, 2}}},
    {"251 frequency", "vibrating-wire", 251, {{4, FloatWords(1850.25f)}}, {2046}, {{2045, "1850.2"}}, {}, {{3, 4, 2}}},
    {"251 initial frequency", "vibrating-wire", 251, {{104, FloatWords(2000.0f)}}, {2052}, {{2051, "2000.0"}}, {}, {{3, 104, 2}}},
    {"251 pressure K1", "vibrating-wire", 251, {{96, DoubleWords(1.5)}}, {2048}, {{2047, "1.500000000000"}}, {}, {{3, 96, 2}, {3, 98, 2}}},
    {"251 tension K1", "vibrating-wire", 251, {{100, DoubleWords(-0.000123456789012)}}, {2050}, {{2049, "-0.000123456789"}}, {}, {{3, 100, 2}, {3, 102, 2}}},
    {"251 temperature coefficient", "vibrating-wire", 251, {{106, DoubleWords(0.05)}}, {2056}, {{2055, "0.050000000000"}}, {}, {{3, 106, 2}, {3, 108, 2}}},
    {"251 initial temperature", "vibrating-wire", 251, {{110, FloatWords(20.0f)}}, {2054}, {{2053, "20.0"}}, {}, {{3, 110, 2}}},
    {"251 sensor switch", "vibrating-wire", 251, {{128, {1}}}, {2058}, {{2057, "1"}}, {}, {{3, 128, 1}}},
    {"270 block, MPa, deviation -5", "pressure-general", 270, {{2, {0, 3, 12345, 100, 60000, 0, 0, 0, 0, 0, 0xFFFB}}},
     {2168}, {{2170, "3"}, {1054, "12345"}, {2171, "100"}, {1057, "60000"}, {1056, "-5"}}, {{2166, 1}}, {{3, 2, 11}}},
    {"270 unit 11 is mm", "pressure-general", 270, {{2, {11}}}, {2168}, {}, {{2166, 12}}, {{3, 2, 11}}},
    {"270 unit 12 is no unit", "pressure-general", 270, {{2, {12}}}, {2168}, {}, {{2166, 0}}, {{3, 2, 11}}},
    {"272 pressure 21.0 KPa", "pressure-2088", 272, {{0, {0x41A8, 0x0000, 1}}}, {2183}, {{2179, "21"}}, {{2180, 2}}, {{3, 0, 3}}},
    {"272 pressure 20.7 mmh2o", "pressure-2088", 272, {{0, FloatWords(20.7f)}, {2, {9}}}, {2183}, {{2179, "21"}}, {{2180, 10}}, {{3, 0, 3}}},
    {"272 unit 10 is no unit", "pressure-2088", 272, {{2, {10}}}, {2183}, {}, {{2180, 0}}, {{3, 0, 3}}},
    {"272 deviation", "pressure-2088", 272, {{37, FloatWords(-1.4f)}}, {2170}, {{2184, "-1"}}, {}, {{3, 37, 2}}},
    {"272 alarm lower limit", "pressure-2088", 272, {{35, FloatWords(12.7f)}}, {2172}, {{1057, "13"}}, {}, {{3, 35, 2}}},
    {"272 alarm upper limit", "pressure-2088", 272, {{33, FloatWords(800.0f)}}, {2174}, {{1058, "800"}}, {}, {{3, 33, 2}}},
    {"272 range lower limit", "pressure-2088", 272, {{42, FloatWords(0.4f)}}, {2176}, {{1059, "0"}}, {}, {{3, 42, 2}}},
    {"272 range upper limit", "pressure-2088", 272, {{40, FloatWords(1000.0f)}}, {2178}, {{1060, "1000"}}, {}, {{3, 40, 2}}},
    {"274 level in mm", "level-2088", 274, {{0, FloatWords(240.2f)}, {2, {2}}}, {2189}, {{2185, "240"}}, {{2186, 3}}, {{3, 0, 3}}},
    {"274 unit 3 is no unit", "level-2088", 274, {{2, {3}}}, {2189}, {}, {{2186, 0}}, {{3, 0, 3}}},
    {"274 deviation", "level-2088", 274, {{37, FloatWords(2.0f)}}, {2191}, {{2190, "2"}}, {}, {{3, 37, 2}}},
    {"274 range upper limit", "level-2088", 274, {{40, FloatWords(500.0f)}}, {2203}, {{2202, "500"}}, {}, {{3, 40, 2}}},
    {"298 capacitance", "capacitive-level", 298, {{0, FloatWords(123.45678f)}}, {2630}, {{2627, "123.4568"}}, {}, {{3, 0, 2}}},
    {"298 level", "capacitive-level", 298, {{2, FloatWords(700.25f)}}, {2631}, {{2628, "700.2"}}, {}, {{3, 2, 2}}},
    {"298 level ratio", "capacitive-level", 298, {{4, {3512}}}, {2632}, {{2629, "35.12"}}, {}, {{3, 4, 1}}},
    {"298 range", "capacitive-level", 298, {{80, FloatWords(2.5f)}}, {2635}, {{2634, "2.5"}}, {}, {{3, 80, 2}}},
    {"298 coefficient A", "capacitive-level", 298, {{84, FloatWords(10.0f)}}, {2637}, {{2645, "10.0"}}, {}, {{3, 84, 2}}},
    {"298 coefficient B", "capacitive-level", 298, {{86, FloatWords(-500.0f)}}, {2639}, {{2644, "-500.0"}}, {}, {{3, 86, 2}}},
    {"298 offset", "capacitive-level", 298, {{90, {40000}}}, {2641}, {{2643, "40000"}}, {}, {{3, 90, 1}}},
    {"298 maximum level", "capacitive-level", 298, {{92, FloatWords(2.0f)}}, {1745}, {{1744, "2.0"}}, {}, {{3, 92, 2}}},
    {"300 pressure", "osmometer", 300, {{2, {0xFFF6}}}, {2649}, {{2648, "-1.0"}}, {}, {{3, 2, 1}}},
    {"300 range", "osmometer", 300, {{5, FloatWords(-0.5f)}, {7, FloatWords(200.0f)}}, {2657},
     {{2653, "-0.5"}, {2654, "200.0"}}, {}, {{3, 5, 2}, {3, 7, 2}}},
};
// clang-format on

// Each read button asks for its registers (and only those) and shows them as the page says.
TEST(ModulePages, ReadsShowWhatTheDeviceHolds) {
    DeviceSwitch devices;
    for (const ReadCase& c : kReads) {
        SCOPED_TRACE(c.what);
        SimulatedDevice& link = devices.For(c.profile);
        ASSERT_TRUE(link.Ready());
        for (const RegisterValues& v : c.device)
            link.device.SetRegisters(v.reg, v.words);
        TestPage page(c.page);
        // Only a click that really writes the field can replace this text, so a field that the
        // page leaves alone cannot pass.
        for (const auto& [field, text] : c.texts)
            page.Model().SetText(field, "stale");
        // Written as i + 1 < size() because size() is unsigned and size() - 1 would wrap for an
        // empty list.
        for (std::size_t i = 0; i + 1 < c.clicks.size(); ++i)
            page.Click(c.clicks[i]);
        // Comes after the preparing clicks, so that their requests do not count against the last
        // one.
        link.device.ClearLog();

        page.Click(c.clicks.back());

        for (const auto& [field, text] : c.texts)
            EXPECT_EQ(page.Model().Text(field), text) << field;
        for (const auto& [combo, selection] : c.selections)
            EXPECT_EQ(page.Model().Selection(combo), selection) << combo;
        // Unknown codes are no error either: type 7 on page 215 or unit 12 on page 270 shows its
        // fallback without a message.
        EXPECT_TRUE(page.messages.Messages().empty());
        if (!c.requests.empty()) {
            EXPECT_EQ(link.Requests(c.requests.size()), c.requests);
        }
    }
}

// What is sent need not be what the control shows: "4095.9" is cut to 4095 and "12.5" to 12, and
// unit item 3 on page 272 is sent as code 2. The type combos of pages 214 and 216 send the item
// index unchanged.
struct WriteCase {
    const char* what;
    const char* profile;
    int page;
    std::vector<std::pair<int, std::string>> typed;
    // A combo left out stays as the new page has it, which the sets treat as empty: on page 216
    // the missing fourth type gives three requests and kWriteFailed.
    std::vector<std::pair<int, int>> selected;
    int button;
    // Serves twice: these registers are first overwritten with a marker, and after the click they
    // must hold these words.
    std::vector<RegisterValues> written;
    // Empty where the input is refused: -5 fits a signed register and is sent as 0xFFFB, but 40000
    // is above 32767, so that case expects no request.
    Requests requests;
    // A set over several channels gives one message, not one per channel: with channel 3 empty the
    // other seven types on page 214 are still sent, and a single kWriteFailed follows.
    Messages messages;
};

// clang-format off
const WriteCase kWrites[] = {
    {"214 all eight types", "analog-in-8", 214, {},
     {{1679, 1}, {1680, 2}, {1681, 1}, {1682, 2}, {1683, 1}, {1684, 2}, {1685, 1}, {1686, 2}}, 1694,
     {{16, {1}}, {32, {2}}, {48, {1}}, {64, {2}}, {80, {1}}, {96, {2}}, {112, {1}}, {128, {2}}},
     {{6, 16, 1}, {6, 32, 1}, {6, 48, 1}, {6, 64, 1}, {6, 80, 1}, {6, 96, 1}, {6, 112, 1}, {6, 128, 1}},
     {kWritten}},
    {"214 channel 3 left empty", "analog-in-8", 214, {},
     {{1679, 2}, {1680, 2}, {1681, 0}, {1682, 2}, {1683, 2}, {1684, 2}, {1685, 2}, {1686, 2}}, 1694,
     {{16, {2}}, {32, {2}}, {64, {2}}, {128, {2}}},
     {{6, 16, 1}, {6, 32, 1}, {6, 64, 1}, {6, 80, 1}, {6, 96, 1}, {6, 112, 1}, {6, 128, 1}},
     {kWriteFailed}},
    {"216 output types", "analog-out-4", 216, {}, {{1697, 3}, {1698, 2}, {1699, 1}, {1700, 3}}, 1702,
     {{2100, {3}}, {2116, {2}}, {2132, {1}}, {2148, {3}}},
     {{6, 2100, 1}, {6, 2116, 1}, {6, 2132, 1}, {6, 2148, 1}}, {kWritten}},
    {"216 output type 4 left empty", "analog-out-4", 216, {}, {{1697, 2}, {1698, 2}, {1699, 2}}, 1702,
     {{2132, {2}}}, {{6, 2100, 1}, {6, 2116, 1}, {6, 2132, 1}}, {kWriteFailed}},
    {"216 set value 4095.9", "analog-out-4", 216, {{1703, "4095.9"}}, {}, 1708, {{0, {4095}}}, {{6, 0, 1}}, {kWritten}},
    {"216 set value 0", "analog-out-4", 216, {{1054, "0"}}, {}, 1707, {{1, {0}}}, {{6, 1, 1}}, {kWritten}},
    {"216 set value 12.5", "analog-out-4", 216, {{1704, "12.5"}}, {}, 1706, {{2, {12}}}, {{6, 2, 1}}, {kWritten}},
    {"216 set value 4000", "analog-out-4", 216, {{1056, "4000"}}, {}, 1705, {{3, {4000}}}, {{6, 3, 1}}, {kWritten}},
    {"251 pressure K1 1.5", "vibrating-wire", 251, {{2047, "1.5"}}, {}, 2059,
     {{96, {0x3FF8, 0, 0, 0}}}, {{16, 96, 4}}, {kWritten}},
    {"251 tension K1", "vibrating-wire", 251, {{2049, "-0.000123456789012"}}, {}, 2060,
     {{100, DoubleWords(-0.000123456789012)}}, {{16, 100, 4}}, {kWritten}},
    {"251 temperature coefficient", "vibrating-wire", 251, {{2055, "0.05"}}, {}, 2062,
     {{106, DoubleWords(0.05)}}, {{16, 106, 4}}, {kWritten}},
    {"251 initial temperature 1", "vibrating-wire", 251, {{2053, "1"}}, {}, 2061,
     {{110, {0x3F80, 0x0000}}}, {{16, 110, 2}}, {kWritten}},
    {"251 sensor switch", "vibrating-wire", 251, {{2057, "1"}}, {}, 2063, {{128, {1}}}, {{6, 128, 1}}, {kWritten}},
    {"251 record initial frequency", "vibrating-wire", 251, {}, {}, 2065, {{83, {0x5A5A}}}, {{6, 83, 1}}, {kWritten}},
    {"251 a double that is no number", "vibrating-wire", 251, {{2047, "1.5x"}}, {}, 2059, {}, {}, {kInputError}},
    {"270 deviation -5", "pressure-general", 270, {{1056, "-5"}}, {}, 2167, {{12, {0xFFFB}}}, {{6, 12, 1}}, {kWritten}},
    {"270 deviation 40000 does not fit", "pressure-general", 270, {{1056, "40000"}}, {}, 2167, {}, {}, {kInputError}},
    {"272 unit MPa", "pressure-2088", 272, {}, {{2180, 3}}, 2181, {{2, {2}}}, {{16, 2, 1}}, {kWrittenWarning}},
    {"272 unit Pa", "pressure-2088", 272, {}, {{2180, 1}}, 2181, {{2, {0}}}, {{16, 2, 1}}, {kWrittenWarning}},
    {"272 empty unit sends nothing", "pressure-2088", 272, {}, {{2180, 0}}, 2181, {}, {}, {kInputError}},
    {"272 deviation", "pressure-2088", 272, {{2184, "-1.5"}}, {}, 2169, {{37, FloatWords(-1.5f)}}, {{16, 37, 2}}, {kWrittenWide}},
    {"272 alarm lower", "pressure-2088", 272, {{1057, "12.7"}}, {}, 2171, {{35, FloatWords(12.7f)}}, {{16, 35, 2}}, {kWrittenWide}},
    {"272 alarm upper", "pressure-2088", 272, {{1058, "900"}}, {}, 2173, {{33, FloatWords(900.0f)}}, {{16, 33, 2}}, {kWrittenWide}},
    {"272 range lower", "pressure-2088", 272, {{1059, "1"}}, {}, 2175, {{42, {0x3F80, 0}}}, {{16, 42, 2}}, {kWrittenWide}},
    {"272 range upper", "pressure-2088", 272, {{1060, "2000"}}, {}, 2177, {{40, FloatWords(2000.0f)}}, {{16, 40, 2}}, {kWrittenWide}},
    {"274 unit mm", "level-2088", 274, {}, {{2186, 3}}, 2187, {{2, {2}}}, {{16, 2, 1}}, {kWrittenWarning}},
    {"274 empty unit sends nothing", "level-2088", 274, {}, {}, 2187, {}, {}, {kInputError}},
    {"274 alarm upper", "level-2088", 274, {{2196, "450"}}, {}, 2198, {{33, FloatWords(450.0f)}}, {{16, 33, 2}}, {kWrittenWide}},
    {"274 range lower", "level-2088", 274, {{2199, "0.5"}}, {}, 2201, {{42, FloatWords(0.5f)}}, {{16, 42, 2}}, {kWrittenWide}},
    {"298 range", "capacitive-level", 298, {{2634, "2.5"}}, {}, 2636, {{80, FloatWords(2.5f)}}, {{16, 80, 2}}, {kWrittenWide}},
    {"298 coefficient A", "capacitive-level", 298, {{2645, "9.5"}}, {}, 2638, {{84, FloatWords(9.5f)}}, {{16, 84, 2}}, {kWrittenWide}},
    {"298 coefficient B", "capacitive-level", 298, {{2644, "-400"}}, {}, 2640, {{86, FloatWords(-400.0f)}}, {{16, 86, 2}}, {kWrittenWide}},
    {"298 offset", "capacitive-level", 298, {{2643, "25"}}, {}, 2642, {{90, {25}}}, {{6, 90, 1}}, {kWritten}},
    {"298 maximum level", "capacitive-level", 298, {{1744, "3"}}, {}, 1746, {{92, FloatWords(3.0f)}}, {{16, 92, 2}}, {kWrittenWide}},
    {"298 calibrate zero", "capacitive-level", 298, {}, {}, 2646, {{1280, {0x5A}}}, {{6, 1280, 1}}, {kWritten}},
    {"298 calibrate full scale", "capacitive-level", 298, {}, {}, 1732, {{1281, {0x5A}}}, {{6, 1281, 1}}, {kWritten}},
};
// clang-format on

// A set writes what was typed or chosen to its registers, with the function and the message
// the page gives it; what cannot be written sends nothing.
TEST(ModulePages, WritesSendWhatWasTypedOrChosen) {
    DeviceSwitch devices;
    for (const WriteCase& c : kWrites) {
        SCOPED_TRACE(c.what);
        SimulatedDevice& link = devices.For(c.profile);
        ASSERT_TRUE(link.Ready());
        // No expected word equals 0x1234, so a register that already held the right value, such as
        // 0 for "set value 0", cannot hide a missing write.
        for (const RegisterValues& v : c.written)
            link.device.SetRegisters(v.reg, std::vector<std::uint16_t>(v.words.size(), 0x1234));
        TestPage page(c.page);
        for (const auto& [field, text] : c.typed)
            page.Model().SetText(field, text);
        for (const auto& [combo, index] : c.selected)
            page.Model().SetSelection(combo, index);
        link.device.ClearLog();

        page.Click(c.button);

        EXPECT_EQ(page.Reports(), c.messages);
        EXPECT_EQ(link.Requests(c.requests.size()), c.requests);
        for (const RegisterValues& v : c.written)
            EXPECT_EQ(link.device.GetRegisters(v.reg, v.words.size()), v.words) << v.reg;
    }
}

// The page's own writes say "写入失败" whatever went wrong, after the wait for a silent device.
TEST(ModulePages, OwnWritesReportFailure) {
    // A zero id in typed or selected means that the case has no field or combo to fill.
    struct Case {
        const char* profile;
        int page;
        std::pair<int, std::string> typed;
        std::pair<int, int> selected;
        int button;
    };
    const Case cases[] = {
        {"vibrating-wire", 251, {2047, "1.5"}, {0, 0}, 2059},
        {"vibrating-wire", 251, {2053, "20"}, {0, 0}, 2061},
        {"vibrating-wire", 251, {0, ""}, {0, 0}, 2065},
        {"pressure-2088", 272, {0, ""}, {2180, 1}, 2181},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A new device for each case, since the no-reply fault set below is not removed again.
        SimulatedDevice link(c.profile);
        ASSERT_TRUE(link.Ready());
        link.device.SetFault(sim::Fault::NoReply());
        TestPage page(c.page);
        if (c.typed.first != 0)
            page.Model().SetText(c.typed.first, c.typed.second);
        if (c.selected.first != 0)
            page.Model().SetSelection(c.selected.first, c.selected.second);
        page.Click(c.button);
        EXPECT_EQ(page.Reports(), Messages{kWriteFailed});
    }
}

// The output slave's set values are 0 to 4095; anything else is refused before it is sent.
TEST(ModulePages, OutputSetValueOutOfRangeSendsNothing) {
    SimulatedDevice link("analog-out-4");
    ASSERT_TRUE(link.Ready());
    // "-0.5" shows that the range is tested before the fraction is cut, as cutting first would
    // give a valid 0. At the upper end 4095.9 is accepted in kWrites, but 4096 is not.
    for (const char* text : {"-1", "4096", "-0.5", "", "abc", "1e9"}) {
        SCOPED_TRACE(text);
        TestPage page(216);
        page.Model().SetText(1703, text);
        link.device.ClearLog();
        page.Click(1708);
        EXPECT_EQ(page.messages.Messages(), Messages{kRangeError});
        EXPECT_TRUE(link.device.Log().empty());
    }
}

// A channel whose AD read failed shows no analog value: the empty field is not taken for 0.
TEST(ModulePages, FailedAdReadLeavesTheAnalogValueEmpty) {
    struct Case {
        const char* profile;
        int page;
        // Page 215 needs its input type read first, otherwise its analog values are 0.000 whatever
        // the readings; page 229 has no such step.
        std::vector<int> before;
        int button;
        // The first two belong to channel 2, read from register 1, which fails; the third is the
        // analog value of channel 1, read from register 0.
        int adField, analogField, otherAnalog;
    };
    const Case cases[] = {
        {"analog-in-4", 215, {1672}, 1673, 1056, 1060, 1059},
        {"analog-in-2", 229, {}, 1757, 1754, 1756, 1755},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        SimulatedDevice link(c.profile);
        ASSERT_TRUE(link.Ready());
        // Set for register 1 alone and not cleared, so the refresh further down meets the same
        // failure.
        link.device.SetRegisterFault(1, sim::Fault::NoReply());
        TestPage page(c.page);
        for (int id : c.before)
            page.Click(id);
        page.Model().SetText(c.analogField, "stale");

        page.Click(c.button);
        EXPECT_EQ(page.Model().Text(c.adField), "");
        EXPECT_EQ(page.Model().Text(c.analogField), "");
        EXPECT_NE(page.Model().Text(c.otherAnalog), "");
        EXPECT_EQ(page.messages.Messages(), Messages{kNoReply});

        // The same failure met by the refresh is silent; the message belongs to the button.
        page.messages.Clear();
        page.page->Refresh();
        EXPECT_EQ(page.Model().Text(c.analogField), "");
        EXPECT_NE(page.Model().Text(c.otherAnalog), "");
        EXPECT_TRUE(page.messages.Messages().empty());
    }
}

// The two-channel module converts by the device type the combo shows, typed text included.
TEST(ModulePages, TwoChannelModuleConvertsByTheDeviceTypeShown) {
    SimulatedDevice link("analog-in-2");
    ASSERT_TRUE(link.Ready());
    link.device.SetRegisters(0, {2048, 1024});
    TestPage page(229);
    FormModel& m = page.Model();

    // The high-precision type takes 4096 as full scale: 10 * 2048 / 4096 = 5.000 and 10 * 1024 /
    // 4096 = 2.500.
    m.SetSelection(1752, 5);  // 高精度0-10V
    page.page->OnSelectionChanged(1752);
    page.Click(1757);
    EXPECT_EQ(m.Text(1755), "5.000");
    EXPECT_EQ(m.Text(1756), "2.500");

    // This conversion is a line with 163 at 4 and 491 at 12, the two readings in kReads, so 1024
    // gives 4 + 861 * 8 / 328 = 25.000. No selection change is announced, so the refresh has to
    // look at the combo's text itself.
    m.SetText(1752, "普通型");  // typed, names no type: the standard 4-20 mA module
    page.page->Refresh();
    EXPECT_EQ(m.Text(1756), "25.000");

    // Here 1024 is full scale, so the same reading gives 5 * 1024 / 1024 = 5.000.
    m.SetSelection(1752, 1);  // 普通型0-5V
    page.page->OnSelectionChanged(1752);
    page.page->Refresh();
    EXPECT_EQ(m.Text(1756), "5.000");
}

// The eight AD values come in one reply of exactly eight registers; a short, stretched,
// inconsistent or missing reply empties all sixteen fields without a message.
TEST(ModulePages, EightChannelAdExchangeTakesOnlyAWholeReply) {
    SimulatedDevice link("analog-in-8");
    ASSERT_TRUE(link.Ready());
    // Eight registers are 16 data bytes, so cutting 9 leaves seven, an odd number that ends inside
    // a register.
    const std::pair<const char*, sim::Fault> faults[] = {
        {"one register short", sim::Fault::ShortReply()},
        {"seven bytes", sim::Fault::ShortReply(9)},
        {"data cut", sim::Fault::WrongDataLength(-2)},
        {"byte count says more", sim::Fault::WrongByteCount(2)},
        {"extra data", sim::Fault::WrongDataLength(2)},
        {"no reply", sim::Fault::NoReply()},
    };
    // The first eight ids are the raw readings, the last eight the analog values of the same
    // channels in the same order.
    const std::vector<int> fields = {1687, 1054, 1688, 1056, 1057, 1689, 1059, 1060,
                                     1690, 1055, 1691, 1058, 1061, 1692, 1062, 1063};
    for (const auto& [what, fault] : faults) {
        SCOPED_TRACE(what);
        TestPage page(214);
        link.device.SetFault(fault);
        for (int id : fields)
            page.Model().SetText(id, "stale");
        page.Click(1696);
        for (int id : fields)
            EXPECT_EQ(page.Model().Text(id), "") << id;
        // The click has just emptied the fields, so they are filled again; otherwise the refresh
        // could do nothing and still pass.
        for (int id : fields)
            page.Model().SetText(id, "stale");
        page.page->Refresh();
        for (int id : fields)
            EXPECT_EQ(page.Model().Text(id), "") << id;
        EXPECT_TRUE(page.messages.Messages().empty());
        link.device.ClearFaults();
    }
}

// The transmitters' block reads take only a whole block: anything else empties the fields and
// selects the empty unit, silently.
TEST(ModulePages, TransmitterBlockReadsFailQuietlyAndEmptyEverything) {
    struct Case {
        const char* profile;
        int page, button, unitCombo;
        std::vector<int> fields;
    };
    const Case cases[] = {
        {"pressure-general", 270, 2168, 2166, {2170, 1054, 2171, 1057, 1056}},
        {"pressure-2088", 272, 2183, 2180, {2179}},
        {"level-2088", 274, 2189, 2186, {2185}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        SimulatedDevice link(c.profile);
        ASSERT_TRUE(link.Ready());
        // Each fault gets a new page on the same device. A block cut short must not leave the part
        // that did arrive on show.
        for (const sim::Fault& fault : {sim::Fault::ShortReply(), sim::Fault::NoReply()}) {
            TestPage page(c.page);
            // Item 1 is selected first so that ending at 0 is a change made by the read.
            page.Model().SetSelection(c.unitCombo, 1);
            for (int id : c.fields)
                page.Model().SetText(id, "stale");
            link.device.SetFault(fault);
            page.Click(c.button);
            EXPECT_EQ(page.Model().Selection(c.unitCombo), 0);
            for (int id : c.fields)
                EXPECT_EQ(page.Model().Text(id), "") << id;
            EXPECT_TRUE(page.messages.Messages().empty());
            link.device.ClearFaults();
        }
    }
}

// The calculator gives A, B and the solutions as "%.6f", and leaves a field empty where there
// is no answer: never "nan" or "inf".
TEST(ModulePages, RangeCalculatorPage) {
    TestPage page(228);
    FormModel& m = page.Model();
    // 0 means that the page has no live box; it calculates from its own fields, and no device is
    // set up here.
    EXPECT_EQ(page.page->LiveBoxId(), 0);
    // 1059 is the x for which 1750 puts y into 1060; 1061 is the y for which 1751 puts x into
    // 1062.
    m.SetText(1059, "12");
    m.SetText(1061, "50");
    page.Click(1750);
    page.Click(1751);
    EXPECT_EQ(m.Text(1060), "") << "no line yet";
    EXPECT_EQ(m.Text(1062), "");

    // The line goes through (4, 0) and (20, 100): A = 100 / 16 = 6.25 and B = 0 - 6.25 * 4 = -25.
    m.SetText(1747, "4");
    m.SetText(1054, "20");
    m.SetText(1748, "0");
    m.SetText(1056, "100");
    page.Click(1749);
    EXPECT_EQ(m.Text(1057), "6.250000");
    EXPECT_EQ(m.Text(1058), "-25.000000");
    // 6.25 * 12 - 25 = 50, and the other way round (50 + 25) / 6.25 = 12.
    page.Click(1750);
    page.Click(1751);
    EXPECT_EQ(m.Text(1060), "50.000000");
    EXPECT_EQ(m.Text(1062), "12.000000");

    // With the typed 1 the answer would be 12 - 25 = -13, so 50 shows that 1750 uses the line kept
    // from the last calculation.
    m.SetText(1057, "1");  // the typed A is never used
    page.Click(1750);
    EXPECT_EQ(m.Text(1060), "50.000000");

    // Both points now have x = 4, so A would be a division by zero. The earlier line is dropped
    // too: both solutions become empty instead of keeping the old answers.
    m.SetText(1054, "4");  // x1 = x2
    page.Click(1749);
    EXPECT_EQ(m.Text(1057), "");
    EXPECT_EQ(m.Text(1058), "");
    page.Click(1750);
    page.Click(1751);
    EXPECT_EQ(m.Text(1060), "");
    EXPECT_EQ(m.Text(1062), "");

    // The points are now (4, 0) and (20, 0), so B is 0 as well. y = 0 * 12 + 0 is still an answer,
    // but x would be 50 / 0, so its field stays empty.
    m.SetText(1054, "20");
    m.SetText(1056, "0");  // y1 = y2: A = 0
    page.Click(1749);
    EXPECT_EQ(m.Text(1057), "0.000000");
    page.Click(1750);
    page.Click(1751);
    EXPECT_EQ(m.Text(1060), "0.000000");
    EXPECT_EQ(m.Text(1062), "");
    EXPECT_TRUE(page.messages.Messages().empty());
}

struct LiveCase {
    const char* profile;
    int page;
    // Requests of a refresh in the order sent. On page 251 it covers registers 0, 2, 4 and 104 but
    // none of the coefficients held as doubles.
    Requests refresh;
    std::vector<int> filled;  // fields the refresh fills
};

// clang-format off
const LiveCase kLive[] = {
    {"analog-in-4", 215, {{3, 0, 1}, {3, 1, 1}, {3, 2, 1}, {3, 3, 1}}, {1674, 1056, 1057, 1675, 1059, 1060, 1061, 1062}},
    {"analog-in-8", 214, {{3, 0, 8}}, {1687, 1054, 1688, 1056, 1057, 1689, 1059, 1060, 1690, 1063}},
    {"analog-in-2", 229, {{3, 0, 1}, {3, 1, 1}}, {1753, 1754, 1755, 1756}},
    {"vibrating-wire", 251, {{3, 0, 2}, {3, 2, 2}, {3, 4, 2}, {3, 104, 2}}, {2041, 2043, 2045, 2051}},
    {"pressure-general", 270, {{3, 2, 11}}, {2170, 1054, 2171, 1057, 1056}},
    {"pressure-2088", 272, {{3, 0, 3}}, {2179}},
    {"level-2088", 274, {{3, 0, 3}}, {2185}},
    {"capacitive-level", 298, {{3, 0, 2}, {3, 2, 2}, {3, 4, 1}}, {2627, 2628, 2629}},
    {"osmometer", 300, {{3, 2, 1}, {3, 5, 2}, {3, 7, 2}}, {2648, 2653, 2654}},
};
// clang-format on

// The live box: with the port closed it refuses and leaves the controls alone; with the port
// open it disables what it governs, the refresh reads the live registers in order, and
// unchecking enables them again.
TEST(ModulePages, LiveBoxesAndRefresh) {
    for (const LiveCase& c : kLive) {
        SCOPED_TRACE(c.page);
        const LiveBoxEntry* entry = FindLiveBox(c.page);
        // A null entry has to stop the test here, since the next line dereferences it.
        ASSERT_NE(entry, nullptr);
        ASSERT_EQ(PageCatalog::Instance().Create(c.page)->LiveBoxId(), entry->box);
        // Runs before this pass creates its device, because the refusal depends on the port being
        // closed.
        ExpectLiveBoxRefusesTheClosedPort(c.page);

        SimulatedDevice link(c.profile);
        ASSERT_TRUE(link.Ready());
        TestPage page(c.page);
        ExpectLiveBoxAndRefresh(page, link, {.filled = c.filled, .reads = c.refresh});
    }
}

// What each box disables while checked, and gives back when unchecked.
TEST(ModulePages, LiveBoxDisablesItsControls) {
    struct Case {
        const char* profile;
        int page;
        // Page 300 differs from the other pages: its box disables the result fields 2648, 2653 and
        // 2654 and leaves the query buttons 2649 and 2657 usable.
        std::vector<int> disabled, stayEnabled;
    };
    const Case cases[] = {
        {"analog-in-4", 215, {1672, 1673}, {}},
        {"analog-in-8", 214, {1693, 1694, 1696}, {1679}},
        {"analog-in-2", 229, {1752, 1757}, {}},
        {"vibrating-wire",
         251,
         {2042, 2044, 2046, 2048, 2050, 2052, 2054, 2056, 2058, 2059, 2060, 2061, 2062, 2063, 2065},
         {}},
        {"pressure-general", 270, {2168, 2167}, {}},
        {"pressure-2088",
         272,
         {2183, 2170, 2169, 2172, 2171, 2174, 2173, 2176, 2175, 2178, 2177},
         {2181}},
        {"level-2088",
         274,
         {2189, 2191, 2192, 2194, 2195, 2197, 2198, 2200, 2201, 2203, 2204},
         {2187}},
        {"capacitive-level",
         298,
         {2630, 2631, 2632, 2635, 2636, 2637, 2638, 2639, 2640, 2641, 2642, 1745, 1746, 2646, 1732},
         {}},
        {"osmometer", 300, {2648, 2653, 2654}, {2649, 2657}},
    };
    // One device serves every page: only the enabled states are compared here, and for that the
    // box needs an open port, not a matching profile.
    SimulatedDevice link("osmometer");
    ASSERT_TRUE(link.Ready());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        TestPage page(c.page);
        const int box = page.page->LiveBoxId();
        page.Model().SetChecked(box, true);
        page.Click(box);
        for (int id : c.disabled)
            EXPECT_FALSE(page.Model().Enabled(id)) << id;
        for (int id : c.stayEnabled)
            EXPECT_TRUE(page.Model().Enabled(id)) << id;
        page.Model().SetChecked(box, false);
        page.Click(box);
        for (int id : c.disabled)
            EXPECT_TRUE(page.Model().Enabled(id)) << id;
    }
}

// The osmometer's range query reads the zero range quietly and shows only the full range's
// failure; with its box checked the queries still work.
TEST(ModulePages, OsmometerRangeQueryShowsOnlyTheLastFailure) {
    SimulatedDevice link("osmometer");
    ASSERT_TRUE(link.Ready());
    TestPage page(300);
    page.Model().SetChecked(2650, true);
    page.Click(2650);

    // The two limits are separate requests, at registers 5 and 7, so the full range can still show
    // 200.0 when the zero range fails.
    link.device.SetRegisterFault(5, sim::Fault::NoReply());
    page.Click(2657);
    EXPECT_EQ(page.Model().Text(2653), "");
    EXPECT_EQ(page.Model().Text(2654), "200.0");
    EXPECT_TRUE(page.messages.Messages().empty());

    // Without this, register 5 would go on failing and 2653 would stay empty instead of showing
    // "0.0".
    link.device.ClearFaults();
    link.device.SetRegisterFault(7, sim::Fault::NoReply());
    page.Click(2657);
    EXPECT_EQ(page.Model().Text(2653), "0.0");
    EXPECT_EQ(page.Model().Text(2654), "");
    EXPECT_EQ(page.messages.Messages(), Messages{kNoReply});
}

// The vibrating wire's "记录初始频率" makes the measured frequency the initial one, and the
// page reads it back.
TEST(ModulePages, VibratingWireRecordsItsInitialFrequency) {
    SimulatedDevice link("vibrating-wire");
    ASSERT_TRUE(link.Ready());
    // Register 4 holds the measured frequency and register 104 the initial one. 1901.5 fits the
    // single decimal shown, so no rounding blurs the comparison.
    link.device.SetF32(4, 1901.5f);
    TestPage page(251);
    // The click sends the command 0x5A5A to register 83, as in kWrites; copying the frequency is
    // the device's part, which is why the page has to fetch the result with 2052.
    page.Click(2065);
    page.Click(2052);
    EXPECT_EQ(page.Model().Text(2051), "1901.5");
    EXPECT_EQ(page.Reports(), Messages{kWritten});
}

// Every page of the two categories is built, and none has a control id twice in its layout.
TEST(ModulePages, EveryPageIsBuiltWithDistinctControls) {
    for (int resource : {215, 214, 216, 229, 228, 251, 270, 272, 274, 298, 300}) {
        SCOPED_TRACE(resource);
        ASSERT_TRUE(PageCatalog::Instance().IsBuilt(resource));
        const auto page = PageCatalog::Instance().Create(resource);
        std::vector<int> ids;
        for (const LayoutLine& line : page->Layout().lines) {
            for (const ControlDesc& c : line) {
                // Controls with id 0 are left out, so several of them may stand in one layout.
                if (c.id != 0)
                    ids.push_back(c.id);
            }
        }
        // adjacent_find compares neighbours only: in 1054, 1057, 1054 it would miss the duplicate
        // without the sort.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    }
}

}  // namespace
