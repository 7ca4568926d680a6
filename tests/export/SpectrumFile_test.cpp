/*
 * Checks the fixed-width text spectrum files. FixedField writes a value with a given number of
 * decimals, right-aligned in ten characters. ScientificField always gives twelve characters. Each
 * row is the grid value, a tab and the sample, ended by "\r\n". Both fields round exact halves of
 * the stored double away from zero, and both throw Error on NaN or infinity. The energy and
 * wavelength files space their points evenly from the lower to the upper bound.
 */
#include "export/SpectrumFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "common/Error.h"
#include "spectrum/SpectrumModel.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace quelvant {
namespace {

namespace fs = std::filesystem;

// The value to format, the number of decimals, and the exact text expected, padding included.
struct FixedCase {
    double value;
    int decimals;
    const char* text;
};

class FixedFieldTest : public ::testing::TestWithParam<FixedCase> {};

// Rounding works on the double as stored, not on its decimal spelling. This is why 2.00045 goes
// down and 1.00005 goes up.
TEST_P(FixedFieldTest, RoundsHalvesOfTheExactValueAwayFromZero) {
    EXPECT_EQ(FixedField(GetParam().value, GetParam().decimals), GetParam().text);
}

// Short results are padded on the left to ten characters; for example, 2.5 with 0 decimals gives
// "3" after nine spaces. Longer results, such as "1000.000000", are not cut.
INSTANTIATE_TEST_SUITE_P(
    Examples, FixedFieldTest,
    ::testing::Values(
        FixedCase{1.23984328882287, 6, "  1.239843"}, FixedCase{12.3984328882287, 6, " 12.398433"},
        FixedCase{100, 4, "  100.0000"}, FixedCase{1000, 4, " 1000.0000"},
        FixedCase{0, 6, "  0.000000"}, FixedCase{103.01003344481605, 4, "  103.0100"},
        // Exact binary halves go away from zero (printf would take the even neighbour).
        FixedCase{0.03125, 4, "    0.0313"}, FixedCase{-0.03125, 4, "   -0.0313"},
        FixedCase{0.0078125, 6, "  0.007813"}, FixedCase{2.5, 0, "         3"},
        // Written ...5 in decimal but stored just below the half: down.
        FixedCase{2.00045, 4, "    2.0004"}, FixedCase{1.0000015, 6, "  1.000001"},
        // Stored just above the half: up.
        FixedCase{1.00005, 4, "    1.0001"}, FixedCase{1.0000005, 6, "  1.000001"},
        // Carries through every digit and into a new one.
        FixedCase{9.99995, 4, "   10.0000"}, FixedCase{999.999999999, 6, "1000.000000"},
        // Wider than the field: written in full. Rounding to zero drops the sign.
        FixedCase{-12345678.25, 4, "-12345678.2500"}, FixedCase{-0.00004, 4, "    0.0000"},
        FixedCase{1e-300, 6, "  0.000000"}));

struct ScientificCase {
    double value;
    const char* text;
};

class ScientificFieldTest : public ::testing::TestWithParam<ScientificCase> {};

// The format is a sign or a space, d.ddd, "E", the exponent's sign and four exponent digits. This
// gives twelve characters even at the smallest subnormal and at the largest double.
TEST_P(ScientificFieldTest, WritesFourSignificantDigitsAndAFourDigitExponent) {
    EXPECT_EQ(ScientificField(GetParam().value), GetParam().text);
    EXPECT_EQ(ScientificField(GetParam().value).size(), 12u);
}

// 9.99996 rounds to 10.00, which is written back as one digit before the point: 1.000E+0001.
INSTANTIATE_TEST_SUITE_P(
    Examples, ScientificFieldTest,
    ::testing::Values(
        ScientificCase{1.5, " 1.500E+0000"}, ScientificCase{0.000123456, " 1.235E-0004"},
        ScientificCase{9.99996, " 1.000E+0001"}, ScientificCase{0, " 0.000E+0000"},
        ScientificCase{-2.71828, "-2.718E+0000"}, ScientificCase{123456, " 1.235E+0005"},
        // Exact half, away from zero; decimal "5" stored below and above it.
        ScientificCase{1.0625, " 1.063E+0000"}, ScientificCase{-1.0625, "-1.063E+0000"},
        ScientificCase{1.2345, " 1.234E+0000"}, ScientificCase{1.0005, " 1.000E+0000"},
        ScientificCase{1.2355, " 1.236E+0000"},
        ScientificCase{4.9406564584124654e-324, " 4.941E-0324"},
        ScientificCase{1.7976931348623157e308, " 1.798E+0308"}));

// Neither field writes NaN or infinity; both throw Error instead.
TEST(SpectrumFields, RefuseValuesThatAreNoNumber) {
    EXPECT_THROW(ScientificField(std::numeric_limits<double>::quiet_NaN()), Error);
    EXPECT_THROW(FixedField(std::numeric_limits<double>::infinity(), 4), Error);
}

using test::CrLfLines;

// The 300 points run from EnergyLow to EnergyHigh in 299 equal steps. Adding 11.1586 / 299 ≈
// 0.037320 to 1.239843 gives 1.277163.
TEST(SpectrumFileText, EnergyFileRunsFromTheLowerToTheUpperEnergyOfThe300PointGrid) {
    PlotState plot;
    plot.EnergyLow = 1.23984328882287;
    plot.EnergyHigh = 12.3984328882287;
    plot.SpectrumEv.assign(300, 0.0);
    plot.SpectrumEv[1] = 0.000123456;
    plot.SpectrumEv[299] = 1.5;
    const auto rows = CrLfLines(EnergySpectrumFileText(plot));
    ASSERT_EQ(rows.size(), 300u);
    EXPECT_EQ(rows[0], "  1.239843\t 0.000E+0000");
    EXPECT_EQ(rows[1], "  1.277163\t 1.235E-0004");  // a step of 11.1586.../299 eV
    EXPECT_EQ(rows[299], " 12.398433\t 1.500E+0000");
}

// Here 900 / 299 ≈ 3.0100334, so the second point is 103.0100. All samples are 9.99996 and print
// as 1.000E+0001.
TEST(SpectrumFileText, WavelengthFileWritesItsOwnGridAndPointCount) {
    WavelengthSpectrum nm;
    nm.NmLow = 100;
    nm.NmHigh = 1000;
    nm.NmPointCount = 300;
    nm.SpectrumNm.assign(300, 9.99996);
    const auto rows = CrLfLines(WavelengthSpectrumFileText(nm));
    ASSERT_EQ(rows.size(), 300u);
    EXPECT_EQ(rows[0], "  100.0000\t 1.000E+0001");
    EXPECT_EQ(rows[1], "  103.0100\t 1.000E+0001");  // a step of 900/299 nm
    EXPECT_EQ(rows[299], " 1000.0000\t 1.000E+0001");

    // A point count that disagrees with the 300 samples throws Error.
    nm.NmPointCount = 301;
    EXPECT_THROW(WavelengthSpectrumFileText(nm), Error);
}

// A single sample sits at the lower bound, and the upper bound is not used. No samples produce
// empty text, and an infinite sample throws.
TEST(SpectrumFileText, OneSampleSitsAtTheLowerBoundAndNoSampleGivesNoRows) {
    EXPECT_EQ(SpectrumFileText(GridEnergy, 2.5, 7.5, {0.25}, 6), "  2.500000\t 2.500E-0001\r\n");
    EXPECT_EQ(SpectrumFileText(GridEnergy, 2.5, 7.5, {}, 6), "");
    EXPECT_THROW(
        SpectrumFileText(GridEnergy, 1, 2, {0.5, std::numeric_limits<double>::infinity()}, 6),
        Error);
}

}  // namespace
}  // namespace quelvant
