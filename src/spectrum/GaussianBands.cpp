// Compiled once per instruction set that Highway targets on this machine's architecture; the
// best one the running processor has is chosen at the first call.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "spectrum/GaussianBands.cpp"
// clang-format off
#include <hwy/foreach_target.h>  // before highway.h, which it includes once per target
#include <hwy/highway.h>
#include <hwy/contrib/math/math-inl.h>
// clang-format on

#include "spectrum/GaussianBands.h"

HWY_BEFORE_NAMESPACE();
namespace quelvant {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Writes sample(e) * f at `count` grid energies: added to `total` and, unless `band` is null,
// stored there. The last partial vector goes through a buffer padded with the last energy.
template <class D, class Sample>
HWY_INLINE void WriteSamples(D d, const double* grid, std::size_t count, const Sample& sample,
                             double* band, double* total) {
    const std::size_t lanes = hn::Lanes(d);
    std::size_t i = 0;
    for (; i + lanes <= count; i += lanes) {
        const auto v = sample(hn::LoadU(d, grid + i));
        if (band != nullptr) hn::StoreU(v, d, band + i);
        hn::StoreU(hn::Add(hn::LoadU(d, total + i), v), d, total + i);
    }
    if (i == count) return;
    HWY_ALIGN double e[hn::MaxLanes(d)];
    HWY_ALIGN double v[hn::MaxLanes(d)];
    for (std::size_t j = 0; j < lanes; ++j) e[j] = grid[i + j < count ? i + j : count - 1];
    hn::Store(sample(hn::Load(d, e)), d, v);
    for (std::size_t j = 0; i + j < count; ++j) {
        if (band != nullptr) band[i + j] = v[j];
        total[i + j] += v[j];
    }
}

// exp(-((e - centre) / sigma)^2 / 2). The exponential is Highway's, accurate to a few units in
// the last place and well-behaved down to the smallest subnormal; a NaN exponent stays NaN.
template <class D, class V>
HWY_INLINE V UnscaledGaussian(D d, V e, V centre, V inverseSigma) {
    const auto u = hn::Mul(hn::Sub(e, centre), inverseSigma);
    const auto exponent = hn::Mul(hn::Mul(u, u), hn::Set(d, -0.5));
    return hn::IfThenElse(hn::IsNaN(exponent), exponent, hn::Exp(d, exponent));
}

// a * f * exp(-((e - centre) / sigma)^2 / 2) at `count` grid energies.
void AddBand(const double* grid, std::size_t count, double centre, double inverseSigma, double a,
             double f, double* band, double* total) {
    const hn::ScalableTag<double> d;
    const auto vCentre = hn::Set(d, centre);
    const auto vInverseSigma = hn::Set(d, inverseSigma);
    const auto vA = hn::Set(d, a);
    const auto vF = hn::Set(d, f);
    const auto sample = [&](auto e) {
        return hn::Mul(hn::Mul(UnscaledGaussian(d, e, vCentre, vInverseSigma), vA), vF);
    };
    WriteSamples(d, grid, count, sample, band, total);
}

// f * (lorentz / ((e - centre)^2 + gamma^2) + gauss * exp(-((e - centre) / sigma)^2 / 2)) at
// `count` grid energies: the pseudo-Voigt, and with gauss 0 the Lorentzian, whose exponential is
// then not evaluated.
void AddProfileBand(const double* grid, std::size_t count, double centre, double gamma,
                    double lorentz, double inverseSigma, double gauss, double f, double* band,
                    double* total) {
    const hn::ScalableTag<double> d;
    const auto vCentre = hn::Set(d, centre);
    const auto vGammaSquared = hn::Set(d, gamma * gamma);
    const auto vLorentz = hn::Set(d, lorentz);
    const auto vInverseSigma = hn::Set(d, inverseSigma);
    const auto vGauss = hn::Set(d, gauss);
    const auto vF = hn::Set(d, f);
    const auto lorentzian = [&](auto e) {
        const auto x = hn::Sub(e, vCentre);
        return hn::Div(vLorentz, hn::MulAdd(x, x, vGammaSquared));
    };
    if (gauss == 0) {
        WriteSamples(
            d, grid, count, [&](auto e) { return hn::Mul(lorentzian(e), vF); }, band, total);
        return;
    }
    const auto sample = [&](auto e) {
        const auto g = hn::Mul(UnscaledGaussian(d, e, vCentre, vInverseSigma), vGauss);
        return hn::Mul(hn::Add(lorentzian(e), g), vF);
    };
    WriteSamples(d, grid, count, sample, band, total);
}

}  // namespace HWY_NAMESPACE
}  // namespace quelvant
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

#include <algorithm>
#include <cmath>

namespace quelvant {

HWY_EXPORT(AddBand);
HWY_EXPORT(AddProfileBand);

namespace {

constexpr long double kTwoPi = 6.283185307179586477L;
constexpr long double kPi = kTwoPi / 2;

// Below this exponent exp() rounds to 0 in double (the smallest subnormal is e^-744.44), so a
// band is sampled only within sqrt(2 * 745.2) Sigma of its centre.
constexpr double kLowestExponent = -745.2;

// The grid points within `reach` of `centre`, as a half-open range of indices. The whole grid
// when the reach or the centre is not a finite number, so that such values reach every sample.
std::pair<std::size_t, std::size_t> pointsWithin(const std::vector<double>& grid, double centre,
                                                 double reach) {
    if (!std::isfinite(reach) || !std::isfinite(centre)) return {0, grid.size()};
    const double lo = centre - reach;
    const double hi = centre + reach;
    if (grid.empty() || grid.front() <= grid.back()) {
        const auto first = std::lower_bound(grid.begin(), grid.end(), lo);
        const auto last = std::upper_bound(first, grid.end(), hi);
        return {static_cast<std::size_t>(first - grid.begin()),
                static_cast<std::size_t>(last - grid.begin())};
    }
    const auto first =
        std::partition_point(grid.begin(), grid.end(), [hi](double e) { return e > hi; });
    const auto last = std::partition_point(first, grid.end(), [lo](double e) { return e >= lo; });
    return {static_cast<std::size_t>(first - grid.begin()),
            static_cast<std::size_t>(last - grid.begin())};
}

// One sample as a band was computed before there was a vector path: the exponent rounded to
// double, the rest in extended precision.
double exactSample(double sigma, double e, double centre, double f) {
    const long double d = static_cast<long double>(e) - centre;
    const double t = static_cast<double>(((d * d) / 2) / sigma / sigma);
    const long double a = (1 / std::sqrt(kTwoPi)) / sigma;
    const double profile = static_cast<double>(a * std::exp(static_cast<long double>(-t)));
    return static_cast<double>(static_cast<long double>(profile) * f);
}

}  // namespace

void SumGaussianBands(const std::vector<double>& gridEv, const double* centreEv, const double* f,
                      std::size_t stateCount, double sigma, bool keepBands, GaussianBands& bands) {
    bands.Total.assign(gridEv.size(), 0.0);
    const double a = static_cast<double>((1 / std::sqrt(kTwoPi)) / sigma);
    // A Sigma that is not a normal number (or whose inverse overflows) is outside what anyone
    // types, but must still give the values it always gave; it takes the exact per-sample path.
    const double inverseSigma = 1 / sigma;
    const bool vectorPath = std::isnormal(sigma) && std::isfinite(inverseSigma);
    const bool finiteGrid =
        std::all_of(gridEv.begin(), gridEv.end(), [](double e) { return std::isfinite(e); });
    const double reach = finiteGrid ? std::sqrt(-2 * kLowestExponent) * std::fabs(sigma) : HUGE_VAL;

    std::vector<std::pair<std::size_t, std::size_t>> ranges(stateCount);
    std::size_t kept = 0;
    for (std::size_t j = 0; j < stateCount; ++j) {
        // A weight that is not finite turns even the underflowed samples into NaN.
        ranges[j] = vectorPath && std::isfinite(f[j])
                        ? pointsWithin(gridEv, centreEv[j], reach)
                        : std::pair<std::size_t, std::size_t>{0, gridEv.size()};
        kept += ranges[j].second - ranges[j].first;
    }
    bands.Spans.resize(keepBands ? stateCount : 0);
    const std::size_t samples = keepBands ? kept : 0;
    if (samples > bands.Samples.capacity()) {
        // Every sample is written below, so the old ones are let go before growing rather than
        // copied into memory that is about to be overwritten.
        decltype(bands.Samples)().swap(bands.Samples);
        bands.Samples.reserve(samples + samples / 8);
    }
    bands.Samples.resize(samples);

    std::size_t offset = 0;
    for (std::size_t j = 0; j < stateCount; ++j) {
        const auto [first, last] = ranges[j];
        double* band = nullptr;
        if (keepBands) {
            bands.Spans[j] = {first, last - first, offset};
            band = bands.Samples.data() + offset;
            offset += last - first;
        }
        if (!vectorPath) {
            for (std::size_t k = first; k < last; ++k) {
                const double v = exactSample(sigma, gridEv[k], centreEv[j], f[j]);
                if (band != nullptr) band[k - first] = v;
                bands.Total[k] += v;
            }
        } else if (last > first) {
            HWY_DYNAMIC_DISPATCH(AddBand)
            (gridEv.data() + first, last - first, centreEv[j], inverseSigma, a, f[j], band,
             bands.Total.data() + first);
        }
    }
}

void SumBands(const std::vector<double>& gridEv, const double* centreEv, const double* weight,
              std::size_t stateCount, double sigma, const BandShape& shape, bool keepBands,
              GaussianBands& bands) {
    if (shape.Profile == BandProfile::Gaussian) {
        SumGaussianBands(gridEv, centreEv, weight, stateCount, sigma, keepBands, bands);
        return;
    }
    const std::size_t n = gridEv.size();
    bands.Total.assign(n, 0.0);
    bands.Spans.resize(keepBands ? stateCount : 0);
    const std::size_t samples = keepBands ? stateCount * n : 0;
    if (samples > bands.Samples.capacity()) {
        decltype(bands.Samples)().swap(bands.Samples);
        bands.Samples.reserve(samples);
    }
    bands.Samples.resize(samples);

    const double eta = shape.Profile == BandProfile::Lorentzian ? 1.0 : shape.Eta;
    const long double gamma = FwhmOfSigma(sigma) / 2.0L;
    const double lorentz = static_cast<double>(eta * gamma / kPi);
    const double gauss = static_cast<double>((1 - eta) * (1 / std::sqrt(kTwoPi)) / sigma);
    const bool vectorPath = std::isnormal(sigma) && std::isfinite(1 / sigma);
    for (std::size_t j = 0; j < stateCount; ++j) {
        double* band = nullptr;
        if (keepBands) {
            bands.Spans[j] = {0, n, j * n};
            band = bands.Samples.data() + j * n;
        }
        if (vectorPath) {
            HWY_DYNAMIC_DISPATCH(AddProfileBand)
            (gridEv.data(), n, centreEv[j], static_cast<double>(gamma), lorentz, 1 / sigma, gauss,
             weight[j], band, bands.Total.data());
            continue;
        }
        for (std::size_t k = 0; k < n; ++k) {
            const double v = BandProfileValue(shape, sigma, gridEv[k], centreEv[j]) * weight[j];
            if (band != nullptr) band[k] = v;
            bands.Total[k] += v;
        }
    }
}

}  // namespace quelvant

#endif  // HWY_ONCE
