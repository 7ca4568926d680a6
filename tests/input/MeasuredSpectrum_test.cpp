/*
 * Checks that SetIntensity fills intensity from y without touching y. A log-of-epsilon unit gives
 * 10^y with epsilon set (2 becomes 100). Plain EPSILON sets epsilon but keeps the value, and any
 * other unit, even an empty one, keeps it too.
 */
#include "input/MeasuredSpectrum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Error.h"

namespace quelvant {
namespace {

TEST(SetIntensity, TurnsOnlyTheLogarithmOfEpsilonIntoEpsilon) {
    struct Case {
        const char* yUnit;
        bool epsilon;
        double intensity;
    };
    for (const Case& c :
         {Case{"LOGARITHM EPSILON", true, 100}, Case{"log(epsilon)", true, 100},
          Case{"EPSILON", true, 2}, Case{"ABSORBANCE", false, 2}, Case{"", false, 2}}) {
        MeasuredSpectrum s;
        s.y = {2};
        s.yUnit = c.yUnit;
        SetIntensity(s);
        EXPECT_EQ(s.epsilon, c.epsilon) << c.yUnit;
        EXPECT_DOUBLE_EQ(s.intensity[0], c.intensity) << c.yUnit;
        EXPECT_EQ(s.y[0], 2) << c.yUnit;
    }
}

}  // namespace
}  // namespace quelvant
