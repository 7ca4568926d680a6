/*
 * Computes the major and minor tick values of a plot axis and formats their labels. NiceTicks
 * orders the ends and widens an empty range. chooseStep then keeps the step of 1, 2 or 5 times a
 * power of ten whose tick count best fits 4 to 8. multiplesWithin gives the integer multiples of a
 * step inside the range, and NiceStep::at turns each back into a value.
 */
#include "spectrum/AxisTicks.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "common/Error.h"

namespace quelvant {

namespace {

constexpr int kFewestTicks = 4;
constexpr int kMostTicks = 8;
constexpr int kIdealTicks = 6;

// One candidate step, mantissa * 10^exponent, kept apart so tick values are computed as an
// integer divided or multiplied by an exact power of ten (0.3, not 0.30000000000000004).
struct NiceStep {
    int mantissa;
    int exponent;
    double value() const { return at(1); }
    double at(long long k) const {
        // Dividing by 10^|e| instead of multiplying by 10^e keeps 3 * 10^-1 at 0.3, since 0.1
        // itself is inexact.
        const double units = static_cast<double>(k * mantissa);
        const double power = std::pow(10.0, std::abs(exponent));
        return exponent < 0 ? units / power : units * power;
    }
};

// The multiples k of the step that lie within [low, high], allowing for rounding at the ends.
std::pair<long long, long long> multiplesWithin(const NiceStep& step, double low, double high) {
    const double s = step.value();
    // The slack lets an end that is a multiple up to rounding count. Low 0.30000000000000004 with
    // step 0.1 gives ceil(3.0000000000000004 - 1e-9) = 3.
    const double slack = 1e-9;
    return {static_cast<long long>(std::ceil(low / s - slack)),
            static_cast<long long>(std::floor(high / s + slack))};
}

int distanceFromBand(long long count) {
    if (count < kFewestTicks) return static_cast<int>(kFewestTicks - count);
    if (count > kMostTicks) return static_cast<int>(count - kMostTicks);
    return 0;
}

NiceStep chooseStep(double low, double high) {
    // For range 1.9..18.1, log10 16.2 is about 1.21, so top is 1 and steps 0.1 to 500 are tried.
    const int top = static_cast<int>(std::floor(std::log10(high - low)));
    NiceStep best{1, top};
    long long bestScore = -1;
    for (int exponent = top - 2; exponent <= top + 1; ++exponent) {
        for (int mantissa : {1, 2, 5}) {
            const NiceStep step{mantissa, exponent};
            const auto [first, last] = multiplesWithin(step, low, high);
            const long long count = last - first + 1;
            // The count nearest the band wins, then the one nearest the ideal, then the larger
            // step (candidates come in growing order, hence <=).
            const long long score = distanceFromBand(count) * 100 + std::llabs(count - kIdealTicks);
            // For 1.9..18.1, step 2 gives multiples 1..9, count 9, score 100 + 3. Step 5 gives
            // 1..3, count 3, also 103. The tie goes to the later, larger step 5.
            if (bestScore < 0 || score <= bestScore) {
                best = step;
                bestScore = score;
            }
        }
    }
    return best;
}

NiceStep minorStep(const NiceStep& major) {
    // 1 and 5 split into five parts, 2 into four.
    switch (major.mantissa) {
        case 1:
            return {2, major.exponent - 1};
        case 2:
            return {5, major.exponent - 1};
        default:
            return {1, major.exponent};
    }
}

}  // namespace

AxisTicks NiceTicks(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b))
        throw Error("An axis range must be finite numbers, but runs from " + std::to_string(a) +
                    " to " + std::to_string(b));
    AxisTicks ticks;
    ticks.Low = std::min(a, b);
    ticks.High = std::max(a, b);
    if (ticks.Low == ticks.High) {
        const double v = ticks.Low;
        // For v = 350, unit is 100 and the range becomes 250..450.
        const double unit = v == 0 ? 1.0 : std::pow(10.0, std::floor(std::log10(std::abs(v))));
        ticks.Low = v - unit;
        ticks.High = v + unit;
    }
    // Two finite ends can still be too far apart: -1e308 to 1e308 gives an infinite width.
    if (!std::isfinite(ticks.High - ticks.Low))
        throw Error("An axis range from " + std::to_string(a) + " to " + std::to_string(b) +
                    " is too wide to draw");
    const NiceStep step = chooseStep(ticks.Low, ticks.High);
    ticks.Step = step.value();
    ticks.Decimals = step.exponent < 0 ? -step.exponent : 0;
    const auto [first, last] = multiplesWithin(step, ticks.Low, ticks.High);
    for (long long k = first; k <= last; ++k) ticks.Major.push_back(step.at(k));

    const NiceStep minor = minorStep(step);
    // perMajor is 5, 4 or 5. Minor multiples divisible by it fall on major ticks and are skipped:
    // major 2 with minor 0.5 gives 4, so k = 4, 8, ... are left out.
    const int perMajor = static_cast<int>(std::lround(ticks.Step / minor.value()));
    const auto [minorFirst, minorLast] = multiplesWithin(minor, ticks.Low, ticks.High);
    for (long long k = minorFirst; k <= minorLast; ++k)
        if (k % perMajor != 0) ticks.Minor.push_back(minor.at(k));
    return ticks;
}

std::string TickLabel(double value, int decimals) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    // Rounding can turn a tiny negative value into "-0.00". Text of only '-', '0' and '.' is zero,
    // so its sign is dropped.
    if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-') text.erase(0, 1);
    return text;
}

}  // namespace quelvant
