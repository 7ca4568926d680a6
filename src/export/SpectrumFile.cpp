#include "export/SpectrumFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "common/Error.h"
#include "spectrum/SpectrumModel.h"

namespace quelvant {

namespace {

constexpr std::size_t kFixedWidth = 10;
constexpr std::size_t kMantissaDigits = 4;
constexpr std::size_t kExponentDigits = 4;

void requireFinite(double value) {
    if (!std::isfinite(value))
        throw Error("A spectrum file cannot hold the value " + std::to_string(value) +
                    ", which is not a finite number");
}

// The exact decimal expansion of a finite, non-negative double: every digit before and after the
// point. A double m * 2^(e-53) has at most 53 - e binary, hence decimal, fraction digits (1074 at
// most), so printing that many loses nothing and the rounding below sees the true value, not a
// decimal approximation of it.
struct ExactDecimal {
    std::string whole;
    std::string fraction;
};

ExactDecimal exactDecimal(double magnitude) {
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    const int precision = std::clamp(53 - exponent, 0, 1074);
    char buffer[1500];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                      std::chars_format::fixed, precision);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) return {std::string(text), {}};
    return {std::string(text.substr(0, point)), std::string(text.substr(point + 1))};
}

// Adds one to a string of decimal digits; a carry out of the first digit prepends a "1".
void incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Keeps `kept` digits of `digits` and rounds the magnitude half away from zero: since the digits
// are exact, the first dropped digit being 5 or more means "half or more".
std::string roundDigits(const std::string& digits, std::size_t kept) {
    std::string out = digits.substr(0, std::min(kept, digits.size()));
    out.append(kept - out.size(), '0');
    if (kept < digits.size() && digits[kept] >= '5') incrementDigits(out);
    return out;
}

}  // namespace

std::string FixedField(double value, int decimals) {
    requireFinite(value);
    const ExactDecimal exact = exactDecimal(std::fabs(value));
    const auto kept = static_cast<std::size_t>(decimals);
    std::string digits = roundDigits(exact.whole + exact.fraction, exact.whole.size() + kept);
    // The carry may have added a digit in front; the decimals stay at the end.
    std::string text = digits.substr(0, digits.size() - kept);
    if (decimals > 0) text += '.' + digits.substr(digits.size() - kept);
    // A value that rounds to zero is written as zero, without a sign.
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    if (value < 0 && !zero) text.insert(text.begin(), '-');
    if (text.size() < kFixedWidth) text.insert(0, kFixedWidth - text.size(), ' ');
    return text;
}

std::string ScientificField(double value) {
    requireFinite(value);
    std::string mantissa(kMantissaDigits, '0');
    int exponent = 0;
    if (value != 0) {
        const ExactDecimal exact = exactDecimal(std::fabs(value));
        const std::string digits = exact.whole + exact.fraction;
        const std::size_t first = digits.find_first_not_of('0');
        exponent = static_cast<int>(exact.whole.size()) - static_cast<int>(first) - 1;
        mantissa = roundDigits(digits.substr(first), kMantissaDigits);
        if (mantissa.size() > kMantissaDigits) {  // 9.9995 became 10.00
            mantissa.pop_back();
            ++exponent;
        }
    }
    std::string text(1, value < 0 ? '-' : ' ');
    text += mantissa[0];
    text += '.';
    text += mantissa.substr(1);
    text += 'E';
    text += exponent < 0 ? '-' : '+';
    const std::string magnitude = std::to_string(std::abs(exponent));
    text.append(kExponentDigits - std::min(kExponentDigits, magnitude.size()), '0');
    text += magnitude;
    return text;
}

std::string SpectrumFileText(GridPoint grid, double low, double high,
                             const std::vector<double>& samples, int decimals) {
    const int n = static_cast<int>(samples.size());
    std::string text;
    text.reserve(samples.size() * 25);
    for (int i = 0; i < n; ++i) {
        // The grid the samples were computed on; a lone sample has no step and sits at low.
        const double x = n == 1 ? low : grid(low, high, i, n);
        text += FixedField(x, decimals);
        text += '\t';
        text += ScientificField(samples[static_cast<std::size_t>(i)]);
        text += "\r\n";
    }
    return text;
}

std::string EnergySpectrumFileText(const PlotState& plot) {
    return SpectrumFileText(GridEnergy, plot.EnergyLow, plot.EnergyHigh, plot.SpectrumEv, 6);
}

std::string WavelengthSpectrumFileText(const WavelengthSpectrum& nm) {
    const auto n = static_cast<std::size_t>(std::max(nm.NmPointCount, 0));
    if (nm.SpectrumNm.size() < n)
        throw Error("The wavelength spectrum holds " + std::to_string(nm.SpectrumNm.size()) +
                    " samples for a grid of " + std::to_string(n) + " points");
    const std::vector<double> samples(nm.SpectrumNm.begin(),
                                      nm.SpectrumNm.begin() + static_cast<std::ptrdiff_t>(n));
    return SpectrumFileText(GridWavelength, nm.NmLow, nm.NmHigh, samples, 4);
}

}  // namespace quelvant
