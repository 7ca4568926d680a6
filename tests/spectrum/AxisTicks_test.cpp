/*
 * Tests NiceTicks, which picks a round step for an axis range and places major ticks on it with
 * minor ticks between, and TickLabel, which prints a tick value. Each parameterized case fixes the
 * step, the exact majors and the label decimals. The shared checks require four to eight majors
 * within Low and High, and minors that split the step into four or five parts without landing on a
 * major. Single values, ranges that no step fits and non-finite ends are tested on their own.
 */
#include "spectrum/AxisTicks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/Error.h"

namespace quelvant {
namespace {

struct TickCase {
    double a, b;
    double step;
    std::vector<double> major;
    int decimals;
};

class NiceTicksCase : public ::testing::TestWithParam<TickCase> {};

TEST_P(NiceTicksCase, MajorTicksAtANiceStepWithMinorTicksBetween) {
    const TickCase c = GetParam();
    const AxisTicks t = NiceTicks(c.a, c.b);
    EXPECT_EQ(t.Step, c.step);
    EXPECT_EQ(t.Major, c.major);  // exact: 0.6, not 0.6000000000000001
    EXPECT_EQ(t.Decimals, c.decimals);
    ASSERT_GE(t.Major.size(), 4u);
    ASSERT_LE(t.Major.size(), 8u);
    for (double v : t.Major) {
        EXPECT_GE(v, t.Low);
        EXPECT_LE(v, t.High);
    }
    // Minor ticks fall evenly between the majors (4 or 5 parts), never on one, inside the range.
    ASSERT_FALSE(t.Minor.empty());
    // Minors never sit on a major, so a gap across a major spans two minor steps, and the smallest
    // gap is the minor step.
    double minorStep = t.Step;
    for (std::size_t i = 1; i < t.Minor.size(); ++i)
        minorStep = std::min(minorStep, t.Minor[i] - t.Minor[i - 1]);
    const double parts = t.Step / minorStep;
    EXPECT_TRUE(std::abs(parts - 4) < 1e-9 || std::abs(parts - 5) < 1e-9) << parts;
    for (double m : t.Minor) {
        EXPECT_GE(m, t.Low - 1e-12);
        EXPECT_LE(m, t.High + 1e-12);
        // Each minor is a whole multiple of the minor step, so the minor grid is anchored at zero.
        const double k = m / minorStep;
        EXPECT_NEAR(k, std::round(k), 1e-6) << m;
        const double onMajor = m / t.Step;
        EXPECT_GT(std::abs(onMajor - std::round(onMajor)), 1e-6) << m;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, NiceTicksCase,
    ::testing::Values(
        TickCase{0, 1, 0.2, {0, 0.2, 0.4, 0.6, 0.8, 1}, 1},
        TickCase{1.24, 12.4, 2, {2, 4, 6, 8, 10, 12}, 0},
        TickCase{150, 600, 100, {200, 300, 400, 500, 600}, 0},
        TickCase{
            0.0003, 0.0017, 0.0002, {0.0004, 0.0006, 0.0008, 0.001, 0.0012, 0.0014, 0.0016}, 4},
        // the energy window's range, high energy first
        TickCase{6.2, 1.5, 1, {2, 3, 4, 5, 6}, 0},
        TickCase{-0.02, 0.1, 0.02, {-0.02, 0, 0.02, 0.04, 0.06, 0.08, 0.1}, 2},
        TickCase{200000, 1200000, 200000, {200000, 400000, 600000, 800000, 1000000, 1200000}, 0}));

TEST(NiceTicks, ASingleValueIsWidenedAroundItself) {
    const struct {
        double value, low, high;
    } cases[] = {{3.5, 2.5, 4.5}, {0, -1, 1}, {250, 150, 350}, {-0.004, -0.005, -0.003}};
    for (const auto& c : cases) {
        const AxisTicks t = NiceTicks(c.value, c.value);
        EXPECT_DOUBLE_EQ(t.Low, c.low) << c.value;
        EXPECT_DOUBLE_EQ(t.High, c.high) << c.value;
        EXPECT_GE(t.Major.size(), 4u) << c.value;
        EXPECT_LE(t.Major.size(), 8u) << c.value;
    }
}

TEST(NiceTicks, ARangeNoNiceStepFitsGetsTheNearestCountAndNonFiniteEndsAreErrors) {
    // From 2 to 18 at step 2 gives nine ticks, and 5, 10, 15 at step 5 gives three. Both fall
    // outside four to eight, so either nearest count passes.
    const AxisTicks t = NiceTicks(1.9, 18.1);  // 9 ticks at step 2, 3 at step 5
    EXPECT_TRUE(t.Major.size() == 3 || t.Major.size() == 9) << t.Major.size();
    EXPECT_THROW(NiceTicks(0, INFINITY), Error);
    EXPECT_THROW(NiceTicks(NAN, 1), Error);
    // The width of this range overflows a double to infinity.
    EXPECT_THROW(NiceTicks(-1e308, 1e308), Error);
}

TEST(TickLabel, WritesTheStepsDecimalsAndNeverMinusZero) {
    EXPECT_EQ(TickLabel(0.0004, 4), "0.0004");
    EXPECT_EQ(TickLabel(12, 0), "12");
    EXPECT_EQ(TickLabel(0.6, 1), "0.6");
    EXPECT_EQ(TickLabel(-0.02, 2), "-0.02");
    // -1e-17 rounds to zero at two decimals and prints without a sign.
    EXPECT_EQ(TickLabel(-1e-17, 2), "0.00");
    EXPECT_EQ(TickLabel(1200000, 0), "1200000");
}

}  // namespace
}  // namespace quelvant
