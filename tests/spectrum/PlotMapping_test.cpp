/*
 * Checks the mapping of plot values to pixel columns and rows against exact pixel numbers. It also
 * checks ScreenRows, which looks rows up among the values where they change, against ToScreenY.
 * The file also holds the cm⁻¹, nm and eV conversions and the state colour cycle. Most cases start
 * from a PlotState whose axes span the picture one unit per pixel, then move the axes to other
 * ranges. Conversion cases run once per decimal separator and read back the 15-digit text each
 * step writes, so text rounding enters every step.
 */
#include "spectrum/PlotMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "common/Error.h"
#include "common/NumberText.h"
#include "common/UnitConversion.h"
#include "spectrum/Colour.h"

namespace quelvant {
namespace {

// With the axes equal to the picture size, one unit is one pixel: X maps to the rounded value and
// Y to the height minus it, so on a 10 by 10 plot y 2.5 rounds to 2 and lands on row 8.
PlotState mapping(int width, int height) {
    PlotState p;
    p.PlotWidth = width;
    p.PlotHeight = height;
    p.AxisX0 = 0;
    p.AxisX1 = width;
    p.AxisYLow = 0;
    p.AxisYHigh = height;
    return p;
}

// Ties round to even (2.5 to 2, 3.5 to 4), and only then is the result subtracted from the width:
// 2.5 reversed gives 10 − 2 = 8, not 10 − 3 = 7.
TEST(PlotMapping, TiesRoundToEvenBeforeTheReflection) {
    const PlotState p = mapping(10, 10);
    EXPECT_EQ(ToScreenX(p, 2.5), 2);
    EXPECT_EQ(ToScreenX(p, 3.5), 4);
    EXPECT_EQ(ToScreenXReversed(p, 2.5), 8);
    EXPECT_EQ(ToScreenXReversed(p, 3.5), 6);
    EXPECT_EQ(ToScreenY(p, 2.5), 8);
}

TEST(PlotMapping, ReversedMapsTheEdgesOfA933PixelPlot) {
    PlotState p = mapping(933, 408);
    // These ends are CmToEv(10000) and CmToEv(100000) as the conversion case below prints them;
    // each edge must land on pixel 0 or 933 exactly.
    p.AxisX0 = 1.23984328882287;
    p.AxisX1 = 12.3984328882287;
    EXPECT_EQ(ToScreenXReversed(p, p.AxisX0), 933);
    EXPECT_EQ(ToScreenXReversed(p, p.AxisX1), 0);
    EXPECT_EQ(ToScreenX(p, p.AxisX1), 933);
    // The empty-table ReDraw: range 0 to 3.0 with 5 % margins puts 0 on row 389.
    p.AxisYLow = -0.15;
    p.AxisYHigh = 3.15;
    // Span 3.3 over 408 rows: 0 lies 0.15 / 3.3 × 408 ≈ 18.55 rows above the bottom, rounded to
    // 19, so row 408 − 19 = 389.
    EXPECT_EQ(ToScreenY(p, 0), 389);
}

TEST(PlotMapping, ZeroSpanIsAnErrorAndFarValuesAreClamped) {
    PlotState p = mapping(933, 408);
    EXPECT_EQ(ToScreenX(p, 1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(ToScreenY(p, -1e300), std::numeric_limits<int>::max());
    // 1e300 gives 408 − INT_MAX, so the clamp to the int range is applied before the row is taken
    // from the height.
    EXPECT_EQ(ToScreenY(p, 1e300), 408 - std::numeric_limits<int>::max());
    // An empty span is reported as an Error rather than divided by.
    p.AxisX1 = p.AxisX0;
    EXPECT_THROW(ToScreenX(p, 1), Error);
    p.AxisYHigh = p.AxisYLow;
    EXPECT_THROW(ToScreenY(p, 1), Error);
}

TEST(PlotMapping, ScreenRowsGiveTheRowsOfToScreenYWhateverTheOrder) {
    struct Axis {
        double Low;
        double High;
    };
    // The axes include one reversed (low above high), one 1e-300 wide and one straddling zero; the
    // values include subnormals, −0, NaN and ±1e300.
    const Axis axes[] = {{-0.15, 3.15}, {3.15, -0.15}, {0.0, 1e-300}, {-1e-3, 2e-3}};
    const double values[] = {0.0,   1e-320, 4e-3,  1e-5, 2e-3,   -0.0,   5e-4,
                             1e-12, -1e-4,  -1e-2, 3.0,  1e-3,   1e-310, std::nan(""),
                             1e300, 2e-4,   6e-4,  7e-5, -1e300, 5e-324};
    for (const Axis& axis : axes) {
        PlotState p = mapping(933, 408);
        p.AxisYLow = axis.Low;
        p.AxisYHigh = axis.High;
        ScreenRows rows(p);
        // The cached zero row must equal the row ToScreenY gives for 0.
        EXPECT_EQ(rows.ZeroRow(), ToScreenY(p, 0));
        for (const double y : values)
            EXPECT_EQ(rows(y), ToScreenY(p, y))
                << "axis " << axis.Low << " to " << axis.High << ", value " << y;
    }
}

// Rows looked up among the values where they change are those ToScreenY computes, at and around
// every change (a few units in the last place either way) and at random, on axes of every scale
// and on pictures of the plots' sizes.
TEST(PlotMapping, ScreenRowsMatchToScreenYAtEveryRowChange) {
    struct Axis {
        double Low;
        double High;
        int Height;
    };
    const Axis axes[] = {{-0.15, 3.15, 408}, {-1234.5, 98765.4321, 313}, {0.0, 1e-300, 40},
                         {-2e-3, 1e-3, 1},   {1e300, 1.5e300, 200},      {-7.0, -2.0, 600}};
    std::mt19937_64 random(7);
    for (const Axis& axis : axes) {
        PlotState p = mapping(933, axis.Height);
        p.AxisYLow = axis.Low;
        p.AxisYHigh = axis.High;
        const ScreenRows rows(p);
        const double span = axis.High - axis.Low;
        for (int row = -12; row <= axis.Height + 12; ++row) {
            // The value half a row below the boundary of `row`, where rounding switches rows: on
            // −0.15 to 3.15 over 408 rows, row 389 gives −0.15 + 18.5 × 3.3 / 408 ≈ −0.00037. Rows
            // run 12 past each edge so that rows off the picture are covered.
            double y = axis.Low + (axis.Height - row - 0.5) * (span / axis.Height);
            // Steps four doubles down, so that the next loop checks nine consecutive doubles: four
            // below the boundary, the boundary itself and four above.
            for (int i = 0; i < 4; ++i) y = std::nextafter(y, -HUGE_VAL);
            for (int i = 0; i < 9; ++i, y = std::nextafter(y, HUGE_VAL))
                ASSERT_EQ(rows(y), ToScreenY(p, y)) << axis.Low << " to " << axis.High << ": " << y;
        }
        // Random values over the axis widened by a tenth of its span on each side; the fixed seed
        // 7 makes failures repeatable.
        std::uniform_real_distribution<double> within(axis.Low - span / 10, axis.High + span / 10);
        for (int i = 0; i < 20000; ++i) {
            const double y = within(random);
            ASSERT_EQ(rows(y), ToScreenY(p, y)) << axis.Low << " to " << axis.High << ": " << y;
        }
    }
}

TEST(UnitConversion, StartingRangeAndTheFiveEvRoundTrip) {
    for (char sep : {'.', ','}) {
        auto text = [sep](double v) { return FloatToStr(v, sep); };
        auto same = [sep](std::string s) {
            for (char& c : s)
                if (c == '.') c = sep;
            return s;
        };
        EXPECT_EQ(text(CmToEv(100000)), same("12.3984328882287"));
        EXPECT_EQ(text(CmToEv(10000)), same("1.23984328882287"));
        // Each step reads back the 15-digit text the previous one wrote, as the fields do.
        const double cm = StrToFloat(text(EvToCm(5)), sep);
        EXPECT_EQ(text(cm), same("40327.6772562692"));
        EXPECT_EQ(text(CmToNm(cm)), same("247.968657764574"));
        EXPECT_EQ(text(CmToEv(cm)), same("4.99999999999999"));
        // "20000" has no decimal part, so it needs no separator swap.
        EXPECT_EQ(text(NmToCm(500)), "20000");
        EXPECT_EQ(text(CmToEv(20000)), same("2.47968657764573"));
    }
    // A zero wavenumber or wavelength would divide by zero and is an Error instead.
    EXPECT_THROW(NmToCm(0), Error);
    EXPECT_THROW(CmToNm(0), Error);
}

// State 15 repeats the colour of state 1, and state 14 is black.
TEST(StateColour, CyclesEveryFourteenStates) {
    EXPECT_EQ(StateColour(1), (Colour{128, 0, 0}));
    EXPECT_EQ(StateColour(9), (Colour{255, 0, 0}));
    EXPECT_EQ(StateColour(13), (Colour{0, 255, 255}));
    EXPECT_EQ(StateColour(14), kBlack);
    EXPECT_EQ(StateColour(15), (Colour{128, 0, 0}));
}

// The values found for the zero row are the exact ends of those that map there.
TEST(PlotMapping, ValuesOnZeroRowAreExactlyThoseMappedThere) {
    PlotState plot;
    plot.PlotHeight = 400;
    plot.AxisYLow = -0.3;
    plot.AxisYHigh = 2.1;
    const ScreenRows rows(plot);
    // Low and High are the extreme doubles that still map to the zero row; the next double beyond
    // either one must leave it.
    const ZeroRowValues zero = ValuesOnZeroRow(plot);
    EXPECT_EQ(ToScreenY(plot, zero.High), rows.ZeroRow());
    EXPECT_NE(ToScreenY(plot, std::nextafter(zero.High, 1.0)), rows.ZeroRow());
    EXPECT_EQ(ToScreenY(plot, zero.Low), rows.ZeroRow());
    EXPECT_NE(ToScreenY(plot, std::nextafter(zero.Low, -1.0)), rows.ZeroRow());
    // NaN maps to no row, so it is never on the zero row.
    EXPECT_FALSE(rows.OnZeroRow(std::nan("")));
}

}  // namespace
}  // namespace quelvant
