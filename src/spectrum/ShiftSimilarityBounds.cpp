#include "spectrum/ShiftSimilarityBounds.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "spectrum/GaussianBands.h"

namespace quelvant {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Lattice steps per Sigma: the cubic's error then lies near a billionth of a band's height. The
// lattice is at most a few times the grid's size, so that sampling it costs no more than a few
// spectra; a coarser lattice only widens the intervals.
constexpr double kLatticePerSigma = 128;
constexpr std::size_t kLatticePerGridPoint = 4;
constexpr std::size_t kLatticeAtLeast = 4096;

// The largest |f(x) - p(x)| of the cubic p through four equally spaced lattice points, between
// the middle two, per h^4 * sup |f''''|: max |(t + 1) t (t - 1) (t - 2)| / 4! = (9 / 16) / 24.
constexpr double kCubicError = 0.0235;

// The rounding of the two band sums, each of a few operations per band and one addition per state:
// far below these margins. kValueMargin is per unit weight of the tallest band; kPositionMargin per
// eV of the energies involved, times the steepest slope of a band (an energy rounded to the last
// bit moves the sample by that slope times the rounding).
constexpr double kValueMargin = 1e-9;
constexpr double kPositionMargin = 1e-12;

// Suprema of a band of unit weight and of its first and fourth derivatives over all energies.
struct ProfileBounds {
    double peak;
    double slope;
    double fourth;
};

// The Gaussian a e^(-x^2 / 2 sigma^2) takes them at or next to its centre: a, a / sigma e^(-1/2)
// and 3 a / sigma^4; the Lorentzian l / (x^2 + gamma^2) likewise: l / gamma^2,
// (3 sqrt 3 / 8) l / gamma^3 and 24 l / gamma^6. The pseudo-Voigt adds its two parts.
ProfileBounds boundsOf(double sigma, const BandShape& shape) {
    const double eta = shape.Profile == BandProfile::Gaussian     ? 0.0
                       : shape.Profile == BandProfile::Lorentzian ? 1.0
                                                                  : shape.Eta;
    const double s = std::fabs(sigma);
    const double a = std::fabs(1 - eta) / (std::sqrt(2 * kPi) * s);
    const double gamma = FwhmOfSigma(s) / 2;
    const double l = std::fabs(eta) * gamma / kPi;
    const double gamma2 = gamma * gamma;
    return {a + l / gamma2, a / s + l / (gamma2 * gamma),
            3 * a / (s * s * s * s) + 24 * l / (gamma2 * gamma2 * gamma2)};
}

double sumOfMagnitudes(const std::vector<double>& values) {
    double sum = 0;
    for (const double v : values) sum += std::fabs(v);
    return sum;
}

bool allFinite(const std::vector<double>& values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// The band sum at x0 + i h, i = 0 .. count - 1, with the given weights.
std::vector<double> latticeSums(const ShiftedStates& states, const std::vector<double>& weights,
                                double sigma, const BandShape& shape, double x0, double h,
                                std::size_t count) {
    std::vector<double> lattice(count);
    for (std::size_t i = 0; i < count; ++i) lattice[i] = x0 + static_cast<double>(i) * h;
    GaussianBands sums;
    SumBands(lattice, states.Centre.data(), weights.data(), states.Centre.size(), sigma, shape,
             false, sums);
    return std::move(sums.Total);
}

}  // namespace

std::vector<SimilarityRange> SimilarityRangesOverShifts(const ShiftedStates& states, double sigma,
                                                        const BandShape& shape,
                                                        const std::vector<double>& gridEv,
                                                        const std::vector<double>& measured,
                                                        const std::vector<double>& shifts) {
    std::vector<SimilarityRange> ranges(shifts.size(), SimilarityRange{-kInfinity, kInfinity});
    if (gridEv.empty() || shifts.empty() || !std::isnormal(sigma) || !std::isfinite(1 / sigma) ||
        !allFinite(gridEv) || !allFinite(measured) || !allFinite(shifts) ||
        !allFinite(states.Centre) || !allFinite(states.Weight) || !allFinite(states.WeightPerEv))
        return ranges;

    // Every energy at which the spectrum is read: a grid energy less a shift.
    const auto [gridLow, gridHigh] = std::minmax_element(gridEv.begin(), gridEv.end());
    const auto [shiftLow, shiftHigh] = std::minmax_element(shifts.begin(), shifts.end());
    const double low = *gridLow - *shiftHigh;
    const double high = *gridHigh - *shiftLow;
    double h = std::fabs(sigma) / kLatticePerSigma;
    const std::size_t most = kLatticePerGridPoint * gridEv.size() + kLatticeAtLeast;
    if ((high - low) / h > static_cast<double>(most)) h = (high - low) / static_cast<double>(most);
    // Two lattice points beyond each end, for the four points around every reading.
    const double x0 = low - 2 * h;
    const auto count = static_cast<std::size_t>(std::ceil((high - low) / h)) + 5;

    const std::vector<double> a = latticeSums(states, states.Weight, sigma, shape, x0, h, count);
    const bool moving = std::any_of(states.WeightPerEv.begin(), states.WeightPerEv.end(),
                                    [](double w) { return w != 0; });
    const std::vector<double> b =
        moving ? latticeSums(states, states.WeightPerEv, sigma, shape, x0, h, count)
               : std::vector<double>();

    // How far a reading can be from the sum the fit computes, per unit of weight.
    const ProfileBounds profile = boundsOf(sigma, shape);
    double energies = std::max(std::fabs(low), std::fabs(high));
    for (const double c : states.Centre) energies = std::max(energies, std::fabs(c));
    const double perWeight = kCubicError * (h * h) * (h * h) * profile.fourth +
                             kValueMargin * profile.peak +
                             kPositionMargin * 2 * (energies + 2) * profile.slope;
    const double weight = sumOfMagnitudes(states.Weight);
    const double weightPerEv = sumOfMagnitudes(states.WeightPerEv);

    const std::size_t n = gridEv.size();
    const double inverseH = 1 / h;
    std::vector<double> position(n);
    for (std::size_t i = 0; i < n; ++i) position[i] = (gridEv[i] - x0) * inverseH;
    double mm = 0;
    for (const double m : measured) mm += m * m;
    // The cosine's own rounding in double, over n terms.
    const double cosineRounding = 8 * (static_cast<double>(n) + 8) * kEpsilon;

    const auto [first, last] = std::minmax_element(position.begin(), position.end());
    for (std::size_t q = 0; q < shifts.size(); ++q) {
        const double s = shifts[q];
        const double offset = s * inverseH;
        // The four points around every reading lie on the lattice, as its padding makes sure.
        if (!(*first - offset >= 1 && *last - offset + 2 < static_cast<double>(count))) continue;
        double cm = 0, cc = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double u = position[i] - offset;
            const auto k = static_cast<std::size_t>(u);  // u >= 1: its whole part
            const double t = u - static_cast<double>(k);
            // Lagrange's cubic through the points k - 1 .. k + 2, at k + t.
            const double tp = t + 1, tm = t - 1, tmm = t - 2;
            const double w0 = -t * tm * tmm / 6;
            const double w1 = tp * tm * tmm / 2;
            const double w2 = -tp * t * tmm / 2;
            const double w3 = tp * t * tm / 6;
            double c = w0 * a[k - 1] + w1 * a[k] + w2 * a[k + 1] + w3 * a[k + 2];
            if (moving) c += s * (w0 * b[k - 1] + w1 * b[k] + w2 * b[k + 1] + w3 * b[k + 2]);
            cm += c * measured[i];
            cc += c * c;
        }
        const double similarity = cm / std::sqrt(cc * mm);
        // The computed spectrum c and its reading c' differ by d, |d| <= sqrt(n) * eta; then
        // |c / |c| - c' / |c'|| <= 2 |d| / |c'|, and the cosines differ by no more than that.
        const double eta = (weight + std::fabs(s) * weightPerEv) * perWeight;
        const double apart = 2 * std::sqrt(static_cast<double>(n)) * eta / std::sqrt(cc);
        const double width = apart * (1 + 1e-6) + cosineRounding;
        if (std::isfinite(similarity) && std::isfinite(width) && width < 2)
            ranges[q] = {similarity - width, similarity + width};
    }
    return ranges;
}

}  // namespace quelvant
