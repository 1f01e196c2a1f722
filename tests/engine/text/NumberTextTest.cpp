/*
 * Pins how numbers are read from and printed to text in one fixed form. TryParseDouble answers a
 * bad text with an empty optional, while ParseInt32 and ParseFloat throw and tell malformed text
 * (invalid_argument) from a value that does not fit (out_of_range). The printing cases fix
 * rounding, padding and the switch to an exponent.
 */
#include "engine/text/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using eng::NumberText;

TEST(NumberText, ReadsTheInvariantFloatingPointForm) {
    struct Case {
        const char* text;
        double value;
    };
    // Commas in the integral part are skipped without checking the group size, so "1,5" reads as
    // 15. A value too small for a double becomes 0, while one too large is refused further down.
    for (auto c : {Case{"12", 12}, Case{"3.5", 3.5}, Case{"-2", -2}, Case{"+7", 7}, Case{"1e3", 1000},
                   Case{"1E-5", 1e-5}, Case{" 5 ", 5}, Case{"007", 7}, Case{".5", 0.5}, Case{"5.", 5},
                   Case{"1,000", 1000}, Case{"1,5", 15}, Case{"1,000.25", 1000.25}, Case{"1e-400", 0}}) {
        const auto got = NumberText::TryParseDouble(c.text);
        ASSERT_TRUE(got.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*got, c.value) << c.text;
    }
}

TEST(NumberText, ReadsInfinityAndNotANumberTexts) {
    EXPECT_EQ(NumberText::TryParseDouble("Infinity"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(NumberText::TryParseDouble("-infinity"), -std::numeric_limits<double>::infinity());
    const auto nan = NumberText::TryParseDouble("NaN");
    ASSERT_TRUE(nan.has_value());
    // NaN compares unequal to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(*nan));
}

TEST(NumberText, RejectsTextsOutsideTheForm) {
    // A comma needs a digit before it and may not follow the decimal point, and an exponent needs
    // whole digits. The last text starts with a no-break space, which is not skipped as a plain
    // space is.
    for (const char* text : {"", " ", "abc", "1e", "1e+", ",5", ".", "1.2.3", "0x10", "1 000", "--1", "1.5,0",
                             "1.5e3.2", "+", "12a", "1e400", "-1e400",
                             "\xC2\xA0"
                             "5"})
        EXPECT_FALSE(NumberText::TryParseDouble(text).has_value()) << text;
}

TEST(NumberText, PrintsTheGeneralFormWithFifteenDigits) {
    struct Case {
        double value;
        const char* text;
    };
    // Plain digits run from 0.0001 up to 15 integral digits; 1e-5 and 1e15 fall outside and take
    // an exponent of at least two digits. Rounding to 15 digits turns 0.30000000000000004 into
    // "0.3".
    for (auto c :
         {Case{1e15, "1E+15"}, Case{1e-5, "1E-05"}, Case{7, "7"}, Case{0.0001, "0.0001"},
          Case{1e14, "100000000000000"}, Case{0.1 + 0.2, "0.3"}, Case{-2.5, "-2.5"},
          Case{123456789012345678.0, "1.23456789012346E+17"}, Case{1.5e300, "1.5E+300"}, Case{1000, "1000"}})
        EXPECT_EQ(NumberText::FormatGeneral(c.value), c.text) << c.text;
}

TEST(NumberText, PrintsFixedWithPaddedIntegralDigits) {
    struct Case {
        double value;
        const char* text;
    };
    // The sign does not count towards the padding, 9.999 carries into a new digit, and -0.001
    // rounds to zero and loses its sign.
    for (auto c : {Case{3.14159, "03.14"}, Case{0, "00.00"}, Case{-1.5, "-01.50"}, Case{123.456, "123.46"},
                   Case{9.999, "10.00"}, Case{-0.001, "00.00"}})
        EXPECT_EQ(NumberText::FormatFixed(c.value, 2, 2), c.text) << c.value;
    // 7.25 is exact in binary, so this is a true tie.
    EXPECT_EQ(NumberText::FormatFixed(7.25, 0, 1), "7.2") << "halves to even, as the binary value lies";
    EXPECT_EQ(NumberText::FormatFixed(std::nan(""), 2, 2), "NaN");
}

TEST(NumberText, ParsesInt32WithItsErrors) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // The literal 2147483648 does not fit an int, so the minimum is reached by a subtraction that
    // stays in range.
    for (auto c : {Case{"42", 42}, Case{" -7 ", -7}, Case{"+3", 3}, Case{"2147483647", 2147483647},
                   Case{"-2147483648", -2147483647 - 1}})
        EXPECT_EQ(NumberText::ParseInt32(c.text), c.value) << c.text;
    // Unlike the floating-point readers, this one refuses group commas.
    for (const char* text : {"", "1.5", "abc", "1,000", "- 1"})
        EXPECT_THROW(NumberText::ParseInt32(text), std::invalid_argument) << text;
    // The last text exceeds even 64 bits and must still count as out of range, not as malformed.
    for (const char* text : {"2147483648", "-2147483649", "99999999999999999999"})
        EXPECT_THROW(NumberText::ParseInt32(text), std::out_of_range) << text;
}

TEST(NumberText, ParsesFloatWithItsErrors) {
    EXPECT_FLOAT_EQ(NumberText::ParseFloat("1.5"), 1.5f);
    EXPECT_FLOAT_EQ(NumberText::ParseFloat("1,000"), 1000.0f);
    EXPECT_THROW(NumberText::ParseFloat("x"), std::invalid_argument);
    EXPECT_THROW(NumberText::ParseFloat(""), std::invalid_argument);
    // 1e39 fits a double but not a float; 1e400 fits neither. Both must give the same error.
    EXPECT_THROW(NumberText::ParseFloat("1e39"), std::out_of_range);
    EXPECT_THROW(NumberText::ParseFloat("1e400"), std::out_of_range);
}
