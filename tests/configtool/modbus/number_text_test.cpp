/*
 * Checks how field text becomes numbers and numbers become text. ParseFieldNumber takes a leading
 * number and ignores the rest, ParseFieldUnsigned wants digits throughout, and both give 0 for
 * unusable text, so their result alone cannot tell that from a typed 0.
 */
#include "modbus/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

TEST(NumberText, ParsesLikeAtofOnTheFirst19Characters) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"35.5", 35.5}, {"  -5.2", -5.2},
        {"+7", 7},      {"1e2", 100},
        {"12abc", 12},  {"", 0},
        {"abc", 0},     {".5", 0.5},
        {"0x10", 16},   {"1234567890123456789012", 1234567890123456789.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(ParseFieldNumber(c.text), c.value);
    }
}

TEST(NumberText, UnsignedFieldsAcceptOnlyDigits) {
    struct Case {
        const char* text;
        std::uint32_t value;
    };
    // 4294967296 is 2 to the 32nd, one more than the result type holds, and gives 0 instead of
    // wrapping.
    const Case cases[] = {{"70000", 70000}, {" 12 ", 12},      {"12a", 0},
                          {"-1", 0},        {"4294967296", 0}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseFieldUnsigned(c.text), c.value);
    }
}

TEST(NumberText, ScalingTruncatesTowardZeroAndIsAlwaysDefined) {
    EXPECT_EQ(ScaleTruncated(12.5, 10), 125);
    EXPECT_EQ(ScaleTruncated(-1.5, 10), -15);
    EXPECT_EQ(ScaleTruncated(0.29, 100), 28);
    EXPECT_EQ(ScaleTruncated(std::nan(""), 10), 0);
    EXPECT_GT(ScaleTruncated(1e300, 10), 0);
    EXPECT_LT(ScaleTruncated(-1e300, 10), 0);
}

TEST(NumberText, FormattingIgnoresTheUserLocale) {
    // German writes a decimal comma. setlocale returns null where the locale is not installed;
    // nothing has changed then, and no reset is needed.
    const char* old = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(FormatDecimalsCode(23.5, 1), "23.5");
    EXPECT_EQ(FormatDecimalsCode(-0.05, 2), "-0.05");
    EXPECT_DOUBLE_EQ(ParseFieldNumber("2.5"), 2.5);
    if (old)
        std::setlocale(LC_NUMERIC, "C");
}
