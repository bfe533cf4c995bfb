// The arithmetic of the signal-module pages, against tables of worked values, and the range
// calculator where it has no answer.

#include "pages/analog_calculator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The conversions are checked as a table of finished results against worked values, followed by
// the texts of the input types. The range calculator is then fitted to two points and solved in
// both directions. Where there is no line or no finite result it has to answer with an empty
// optional, and a failed fit must also drop the line fitted before it.
TEST(AnalogConversion, AdCountsToAnalogValues) {
    struct Case {
        const char* what;
        double got;
        double expected;
    };
    // Each conversion runs while the table is built. Halfway through 4096 counts, 4-20 mA gives 4
    // + 16 * 2048 / 4096 = 12. The standard two-channel 4-20 mA range starts at count 163 instead
    // of 0, and a text without a range, or no text, gives the same values as that range.
    const Case cases[] = {
        {"4 ch, 4-20mA, 2048", AnalogFromAd4(0, 2048), 12.0},
        {"4 ch, 4-20mA, 0", AnalogFromAd4(0, 0), 4.0},
        {"4 ch, 0-5V, 4096", AnalogFromAd4(1, 4096), 5.0},
        {"4 ch, 0-10V, 2048", AnalogFromAd4(2, 2048), 5.0},
        {"4 ch, type 7", AnalogFromAd4(7, 2048), 0.0},
        {"4 ch, type not read yet", AnalogFromAd4(std::nullopt, 2048), 0.0},
        {"8 ch, current, 4096", AnalogFromAd8("电流型", 4096), 20.0},
        {"8 ch, voltage, 4096", AnalogFromAd8("电压型", 4096), 5.0},
        {"8 ch, no type", AnalogFromAd8("", 4096), 0.0},
        {"2 ch, standard 4-20mA, 491", AnalogFromAd2(ConversionRangeFor("普通型4-20mA"), 491),
         12.0},
        {"2 ch, standard 0-5V, 1024", AnalogFromAd2(ConversionRangeFor("普通型0-5V"), 1024), 5.0},
        {"2 ch, standard 0-10V, 512", AnalogFromAd2(ConversionRangeFor("普通型0-10V"), 512), 5.0},
        {"2 ch, precise 4-20mA, 655", AnalogFromAd2(ConversionRangeFor("高精度4-20mA"), 655), 4.0},
        {"2 ch, precise 0-5V, 2048", AnalogFromAd2(ConversionRangeFor("高精度0-5V"), 2048), 2.5},
        {"2 ch, precise 0-10V, 4096", AnalogFromAd2(ConversionRangeFor("高精度0-10V"), 4096), 10.0},
        {"2 ch, typed text, 491", AnalogFromAd2(ConversionRangeFor("普通型"), 491), 12.0},
        {"2 ch, nothing chosen, 163", AnalogFromAd2(ConversionRangeFor(""), 163), 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.got, c.expected, 1e-9);
    }
    EXPECT_EQ(AnalogInputTypeText(0), "4-20mA");
    EXPECT_EQ(AnalogInputTypeText(1), "0-5V");
    EXPECT_EQ(AnalogInputTypeText(2), "0-10V");
    // 3 is the first code without a range of its own and must still give a text.
    EXPECT_EQ(AnalogInputTypeText(3), "未知");
}

// Each case fits a line through two points, then solves both ways.
struct CalculatorCase {
    const char* what;
    double x1, x2, y1, y2;
    // The expected slope and offset of Y = A * X + B, both empty when no line can be fitted.
    std::optional<double> a, b;
    double x;  // for Y from X
    std::optional<double> y;
    double yIn;  // for X from Y
    std::optional<double> xOut;
};

// First row: A = 100 / 16 = 6.25 and B = 0 - 6.25 * 4 = -25, so X = 12 gives 50 and Y = 50 gives
// 12 again. In the last row the slope would be 1e600, far above the largest double of about
// 1.8e308.
const CalculatorCase kCalculator[] = {
    {"4-20 mA to 0-100", 4, 20, 0, 100, 6.25, -25, 12, 50, 50, 12},
    {"falling line", 0, 10, 100, 0, -10, 100, 5, 50, 20, 8},
    {"x1 = x2 fits no line", 5, 5, 0, 100, std::nullopt, std::nullopt, 1, std::nullopt, 1,
     std::nullopt},
    {"y1 = y2: A = 0, every X gives B, no X for a Y", 0, 10, 7, 7, 0, 7, 3, 7, 7, std::nullopt},
    {"a slope beyond a double", 0, 1e-300, 0, 1e300, std::nullopt, std::nullopt, 1, std::nullopt, 1,
     std::nullopt},
};

TEST(RangeCalculator, FitsAndSolves) {
    for (const CalculatorCase& c : kCalculator) {
        SCOPED_TRACE(c.what);
        RangeCalculator calc;
        EXPECT_EQ(calc.Fit(c.x1, c.x2, c.y1, c.y2), c.a.has_value());
        // Optionals compare exactly, without a tolerance, so new rows need numbers that come out
        // exact in a double.
        EXPECT_EQ(calc.A(), c.a);
        EXPECT_EQ(calc.B(), c.b);
        EXPECT_EQ(calc.YFromX(c.x), c.y);
        EXPECT_EQ(calc.XFromY(c.yIn), c.xOut);
    }
}

TEST(RangeCalculator, UnknownUntilFittedAndAfterAFailedFit) {
    RangeCalculator calc;
    EXPECT_FALSE(calc.A());
    EXPECT_FALSE(calc.YFromX(1));
    EXPECT_FALSE(calc.XFromY(1));

    ASSERT_TRUE(calc.Fit(4, 20, 0, 100));
    // The good fit before this one would give 50 for X = 12. The failed fit has to clear it, or
    // the page would go on calculating with the old line.
    EXPECT_FALSE(calc.Fit(4, 4, 0, 100));
    EXPECT_FALSE(calc.A());
    EXPECT_FALSE(calc.B());
    EXPECT_FALSE(calc.YFromX(12));

    // The slope 1e308 still fits a double, so the fit succeeds; only the product with 10
    // overflows.
    ASSERT_TRUE(calc.Fit(0, 1, 0, 1e308));
    EXPECT_FALSE(calc.YFromX(10)) << "a result beyond a double is no answer";
}

}  // namespace
