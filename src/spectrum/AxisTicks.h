#pragma once

#include <string>
#include <vector>

namespace quelvant {

// The tick marks of one axis: major ticks at multiples of a "nice" step (1, 2 or 5 times a power
// of ten), aiming at 4 to 8 of them across the range, and minor ticks between them.
struct AxisTicks {
    double Low = 0;  // the range the ticks cover, ascending (a single value is widened)
    double High = 0;
    double Step = 0;
    int Decimals = 0;           // digits after the point that the labels of this step need
    std::vector<double> Major;  // ascending, inside [Low, High]
    std::vector<double> Minor;  // ascending, inside [Low, High], none on a major tick
};

// Ticks for the range between a and b (either order). When a equals b the range is widened
// around that value by one unit of its leading digit (or to -1..1 around 0). Non-finite ends are
// an Error. A few ranges admit no nice step with 4 to 8 ticks (16.2 units starting at 1.9 gets 9
// at step 2 and 3 at step 5); they get the count nearest that band.
AxisTicks NiceTicks(double a, double b);

// A tick value as text with the given digits after the point; never "-0".
std::string TickLabel(double value, int decimals);

}  // namespace quelvant
