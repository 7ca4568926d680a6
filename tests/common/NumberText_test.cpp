/*
 * Tests the conversions between numbers and text. FloatToStr writes a double in a general format
 * with the given decimal separator, and StrToFloat reads one back, accepting only that separator.
 * StrToInt reads whole decimal numbers. RoundHalfEven rounds a long double to a whole number, and
 * FileNumber reads decimals with a period, matching std::from_chars bit for bit. Refusals throw
 * Error, whose message quotes the text and tells a number out of range from one that is no number
 * at all.
 */
#include "common/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "common/Error.h"

namespace quelvant {
namespace {

// An expected text written with a period; the comma form is derived from it.
struct FloatCase {
    double value;
    const char* withPoint;
};

class FloatToStrTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatToStrTest, WritesGeneralFormatInBothSeparators) {
    const auto& c = GetParam();
    EXPECT_EQ(FloatToStr(c.value, '.'), c.withPoint);
    std::string comma = c.withPoint;
    // Each period becomes a comma, which is the only change the separator makes.
    for (char& ch : comma)
        if (ch == '.') ch = ',';
    EXPECT_EQ(FloatToStr(c.value, ','), comma);
}

// Exponents have a capital E, no plus sign and no leading zeros, and small numbers switch to them
// below 0.0001, so 0.00005 gives "5E-5". Fifteen significant digits are kept and rounded, so
// 999999999999999.9 rounds up to "1E15".
INSTANTIATE_TEST_SUITE_P(
    Examples, FloatToStrTest,
    ::testing::Values(
        FloatCase{0, "0"}, FloatCase{0.00005, "5E-5"}, FloatCase{1e20, "1E20"},
        FloatCase{1.5e20, "1.5E20"}, FloatCase{-2.5e-7, "-2.5E-7"}, FloatCase{0.0001, "0.0001"},
        FloatCase{-354.24, "-354.24"}, FloatCase{3.0, "3"}, FloatCase{0.2, "0.2"},
        FloatCase{123456789012345.0, "123456789012345"}, FloatCase{999999999999999.9, "1E15"},
        FloatCase{1e15, "1E15"},
        // 15 significant digits, rounded
        FloatCase{1.0 / 3.0, "0.333333333333333"}, FloatCase{2.0 / 3.0, "0.666666666666667"},
        FloatCase{12.398432888228699, "12.3984328882287"}, FloatCase{0.1 + 0.2, "0.3"},
        FloatCase{28229.448961, "28229.448961"},
        // 16 digits to read back; a subnormal, whose 15 digits are not its shortest
        FloatCase{0.1 + 0.7, "0.8"}, FloatCase{5.7860919110583839e-310, "5.78609191105838E-310"}));

struct ParseCase {
    const char* text;
    double value;
};

class StrToFloatTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(StrToFloatTest, ReadsTheLocaleSeparatorOnly) {
    const auto& c = GetParam();
    EXPECT_EQ(StrToFloat(c.text, '.'), c.value);
    std::string comma = c.text;
    for (char& ch : comma)
        if (ch == '.') ch = ',';
    EXPECT_EQ(StrToFloat(comma, ','), c.value);
}

// Blanks around the number, a plus sign, and a point with digits on only one side are all
// accepted.
INSTANTIATE_TEST_SUITE_P(Examples, StrToFloatTest,
                         ::testing::Values(ParseCase{"354.24", 354.24}, ParseCase{" -0.5 ", -0.5},
                                           ParseCase{"+3", 3}, ParseCase{"1e-3", 1e-3},
                                           ParseCase{"2.5E+2", 250}, ParseCase{".5", 0.5},
                                           ParseCase{"7.", 7}));

TEST(StrToFloat, RefusesOtherShapesNamingTheText) {
    // Surrounding blanks are allowed, but a leading tab is not, and neither is hex, a trailing
    // exponent letter or a second sign.
    for (const char* bad :
         {"", " ", "abc", "1.2.3", "1e", "1,5", "--1", "1 2", "0x10", "f=0.05", "\t1"}) {
        try {
            StrToFloat(bad, '.');
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const Error& e) {
            // The refused text appears in single quotes in the message.
            EXPECT_NE(std::string(e.what()).find("'" + std::string(bad) + "'"), std::string::npos);
        }
    }
    // A period is refused when the separator is a comma.
    EXPECT_THROW(StrToFloat("1.5", ','), Error);
}

// A number the double cannot hold is told apart from a text that is no number at all.
TEST(StrToFloat, NamesNumbersOutOfRangeAsTooLargeOrTooSmall) {
    // 0.001e312 is the value 1e309, so the range is judged on the value and not on the written
    // exponent; 100000e-330 is 1e-325, below the smallest subnormal. Exponents beyond any integer
    // type are still told apart by their sign.
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {{"1e309", "'1e309' is a number too large"},
                 {"-1e309", "'-1e309' is a number too large"},
                 {"0.001e312", "'0.001e312' is a number too large"},
                 {"1e-400", "'1e-400' is a number too small"},
                 {"-2e-324", "'-2e-324' is a number too small"},
                 {"100000e-330", "'100000e-330' is a number too small"},
                 {"1e99999999999999999999", "is a number too large"},
                 {"1e-99999999999999999999", "is a number too small"}};
    for (const auto& c : cases) {
        for (const char separator : {'.', ','}) {
            std::string text = c.text;
            std::string problem = c.problem;
            // The comma variant changes the period in the text and in the expected message alike.
            if (separator == ',')
                for (std::string* t : {&text, &problem})
                    for (char& ch : *t)
                        if (ch == '.') ch = ',';
            try {
                StrToFloat(text, separator);
                ADD_FAILURE() << "accepted " << text;
            } catch (const Error& e) {
                EXPECT_NE(std::string(e.what()).find(problem), std::string::npos) << e.what();
            }
        }
    }
    // Still numbers: the smallest subnormal, and zero with any exponent.
    EXPECT_EQ(StrToFloat("4.9e-324", '.'), 4.9e-324);
    // Zero is not too small, whatever its exponent.
    EXPECT_EQ(StrToFloat("0e-400", '.'), 0);
    // The largest finite double is still accepted.
    EXPECT_EQ(StrToFloat("1.7976931348623157e308", '.'), 1.7976931348623157e308);
}

TEST(StrToInt, ReadsDecimalIntegersOnly) {
    EXPECT_EQ(StrToInt("300"), 300);
    EXPECT_EQ(StrToInt(" -12 "), -12);
    EXPECT_EQ(StrToInt("+7"), 7);
    // A decimal point, an exponent, trailing letters and values out of range are refused.
    for (const char* bad : {"", "300.5", "1e3", "77A", "abc", "99999999999"})
        EXPECT_THROW(StrToInt(bad), Error) << bad;
    // " -2147483649" is one below the lowest value accepted, which is read as too large and not as
    // a bad text.
    for (const char* large : {"99999999999", " -2147483649"}) {
        try {
            StrToInt(large);
            ADD_FAILURE() << "accepted " << large;
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find("is a whole number too large"), std::string::npos)
                << e.what();
        }
    }
    EXPECT_EQ(StrToInt("-2147483648"), -2147483648);
}

TEST(RoundHalfEven, SendsHalvesToTheEvenNeighbour) {
    // 2.5 goes down to 2 and 3.5 up to 4; a value just above a half goes up, and 1e30 is out of
    // the result's range.
    EXPECT_EQ(RoundHalfEven(2.5L), 2);
    EXPECT_EQ(RoundHalfEven(3.5L), 4);
    EXPECT_EQ(RoundHalfEven(-2.5L), -2);
    EXPECT_EQ(RoundHalfEven(2.5000001L), 3);
    EXPECT_THROW(RoundHalfEven(1e30L), Error);
}

// Short plain decimals are read by a quicker way than long ones: both must give the very double
// the library reads, to the last bit and the sign of zero.
TEST(FileNumber, ReadsEveryPlainDecimalAsTheLibraryDoes) {
    std::vector<std::string> texts{"0.70123",
                                   "-0.0",
                                   "0",
                                   "5.",
                                   ".5",
                                   "-.5",
                                   "999999999999999",
                                   "0.000000000000001",
                                   "9007199254740993",
                                   "1234567890.12345",
                                   "1234567890.123456",
                                   "0.1",
                                   "0.3"};
    std::mt19937_64 random(42);
    for (int n = 0; n < 20000; ++n) {
        // One to 17 digits, with the point before any digit or, when point equals digits, not at
        // all.
        const int digits = 1 + static_cast<int>(random() % 17);
        std::string text = random() % 2 ? "-" : "";
        const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        double expected = 0;
        // std::from_chars in its default format, which reads the period, gives the reference
        // value.
        std::from_chars(text.data(), text.data() + text.size(), expected);
        // The bits are compared so that -0.0 and 0.0 count as different.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(FileNumber(text)),
                  std::bit_cast<std::uint64_t>(expected))
            << text;
    }
}

// FileNumber takes no separator: the period is always read and a comma is an error.
TEST(FileNumber, AlwaysReadsThePeriod) {
    EXPECT_EQ(FileNumber("354.24"), 354.24);
    EXPECT_THROW(FileNumber("300,5"), Error);
}

}  // namespace
}  // namespace quelvant
