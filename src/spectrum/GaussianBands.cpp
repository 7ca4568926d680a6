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

// Writes sample(e) * f at `count` grid energies: unless null, added to `total` and stored in
// `band`. The last partial vector goes through a buffer padded with the last energy. A whole
// vector of energies e at point i for which passOver(e, i) holds is left out.
template <class D, class Sample, class PassOver>
HWY_INLINE void WriteSamples(D d, const double* grid, std::size_t count, const Sample& sample,
                             double* band, double* total, const PassOver& passOver) {
    const std::size_t lanes = hn::Lanes(d);
    std::size_t i = 0;
    for (; i + lanes <= count; i += lanes) {
        const auto e = hn::LoadU(d, grid + i);
        if (passOver(e, i)) continue;
        // The sample is rounded before it is added, never fused with the addition: the stores
        // below keep it a value of its own.
        const auto v = sample(e);
        if (band != nullptr) hn::StoreU(v, d, band + i);
        if (total != nullptr) hn::StoreU(hn::Add(hn::LoadU(d, total + i), v), d, total + i);
    }
    if (i == count) return;
    HWY_ALIGN double e[hn::MaxLanes(d)];
    HWY_ALIGN double v[hn::MaxLanes(d)];
    for (std::size_t j = 0; j < lanes; ++j) e[j] = grid[i + j < count ? i + j : count - 1];
    hn::Store(sample(hn::Load(d, e)), d, v);
    for (std::size_t j = 0; i + j < count; ++j) {
        if (band != nullptr) band[i + j] = v[j];
        if (total != nullptr) total[i + j] += v[j];
    }
}

template <class D, class Sample>
HWY_INLINE void WriteSamples(D d, const double* grid, std::size_t count, const Sample& sample,
                             double* band, double* total) {
    WriteSamples(d, grid, count, sample, band, total, [](auto, std::size_t) { return false; });
}

// exp(-((e - centre) / sigma)^2 / 2). The exponential is Highway's, accurate to a few units in
// the last place and well-behaved down to the smallest subnormal; a NaN exponent stays NaN.
template <class D, class V>
HWY_INLINE V UnscaledGaussian(D d, V e, V centre, V inverseSigma) {
    const auto u = hn::Mul(hn::Sub(e, centre), inverseSigma);
    const auto exponent = hn::Mul(hn::Mul(u, u), hn::Set(d, -0.5));
    return hn::IfThenElse(hn::IsNaN(exponent), exponent, hn::Exp(d, exponent));
}

// Whether adding |a f| exp(exponent) to each of the partial sums can change none of them. With
// logLimit = -ln|a f| - (1023 + 54) ln 2 less a margin, the test reads exponent <= (e_s - 54) ln 2
// - ln|a f|, e_s being a sum's binary exponent: the sample then lies below 2^(e_s - 54), less than
// half a unit in the last place of the sum, and the sum rounds back to itself. Sums of 0,
// subnormal, infinite or NaN never pass, nor does a NaN exponent.
template <class D, class V>
HWY_INLINE bool LeavesSumsAsTheyAre(D d, V exponent, V sums, V logLimit) {
    const hn::RebindToUnsigned<D> du;
    // The exponent field as a double, 0 to 2047: its bits under those of 2^52, less 2^52.
    const auto field = hn::Sub(
        hn::BitCast(d,
                    hn::Or(hn::And(hn::ShiftRight<52>(hn::BitCast(du, sums)), hn::Set(du, 0x7FF)),
                           hn::Set(du, 0x4330000000000000ull))),
        hn::Set(d, 4503599627370496.0));
    const auto normal = hn::And(hn::Gt(field, hn::Zero(d)), hn::Lt(field, hn::Set(d, 2047.0)));
    const auto limit = hn::MulAdd(field, hn::Set(d, 0.6931471805599453), logLimit);
    return hn::AllTrue(d, hn::And(normal, hn::Le(exponent, limit)));
}

// a * f * exp(-((e - centre) / sigma)^2 / 2) at `count` grid energies. Unless logLimit is -infinity
// (as it must be where the band is kept), the vectors of samples that cannot change the sums they
// are added to are passed over (see LeavesSumsAsTheyAre): far tails added to much larger sums.
void AddBand(const double* grid, std::size_t count, double centre, double inverseSigma, double a,
             double f, double logLimit, double* band, double* total) {
    const hn::ScalableTag<double> d;
    const auto vCentre = hn::Set(d, centre);
    const auto vInverseSigma = hn::Set(d, inverseSigma);
    const auto vA = hn::Set(d, a);
    const auto vF = hn::Set(d, f);
    const auto sample = [&](auto e) {
        return hn::Mul(hn::Mul(UnscaledGaussian(d, e, vCentre, vInverseSigma), vA), vF);
    };
    const bool passing = logLimit > -HUGE_VAL && total != nullptr;
    const auto vLogLimit = hn::Set(d, logLimit);
    const auto passOver = [&](auto e, std::size_t i) {
        if (!passing) return false;
        // The exponent as UnscaledGaussian computes it.
        const auto u = hn::Mul(hn::Sub(e, vCentre), vInverseSigma);
        const auto exponent = hn::Mul(hn::Mul(u, u), hn::Set(d, -0.5));
        return LeavesSumsAsTheyAre(d, exponent, hn::LoadU(d, total + i), vLogLimit);
    };
    WriteSamples(d, grid, count, sample, band, total, passOver);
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

#include "common/SplitWork.h"

namespace quelvant {

HWY_EXPORT(AddBand);
HWY_EXPORT(AddProfileBand);

namespace {

// A margin, in the logarithm of a sample, far beyond the rounding of the few operations that
// make the sample and of the logarithms that bound it.
constexpr double kLogMargin = 1e-6;
constexpr double kLn2 = 0.6931471805599453;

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

// How a Gaussian band of width sigma is sampled over a grid: where, and by which path.
struct GaussianPlan {
    double a;             // the normalising factor, 1 / (sqrt(2 pi) sigma)
    double inverseSigma;  // 1 / sigma
    bool vectorPath;      // false for a Sigma that is not a normal number (or whose inverse
                          // overflows): outside what anyone types, but it must still give the
                          // values it always gave, so it takes the exact per-sample path
    double reach;         // how far from its centre a band is sampled (eV)

    GaussianPlan(bool finiteGrid, double sigma)
        : a(static_cast<double>((1 / std::sqrt(kTwoPi)) / sigma)),
          inverseSigma(1 / sigma),
          vectorPath(std::isnormal(sigma) && std::isfinite(inverseSigma)),
          reach(finiteGrid ? std::sqrt(-2 * kLowestExponent) * std::fabs(sigma) : HUGE_VAL) {}

    // The grid points at which a band of weight f is sampled; it is 0 at all others.
    std::pair<std::size_t, std::size_t> sampled(const std::vector<double>& gridEv, double centre,
                                                double f) const {
        // A weight that is not finite turns even the underflowed samples into NaN.
        return vectorPath && std::isfinite(f)
                   ? pointsWithin(gridEv, centre, reach)
                   : std::pair<std::size_t, std::size_t>{0, gridEv.size()};
    }

    // Band samples at grid points [first, last), all of them sampled ones: added to `total` and
    // stored in `band`, each unless null (both indexed from `first`).
    void add(const double* gridEv, std::size_t first, std::size_t last, double sigma, double centre,
             double f, double* band, double* total) const {
        if (last <= first) return;
        if (vectorPath) {
            const double scale = std::fabs(a * f);
            const double logLimit = band == nullptr && scale > 0 && std::isfinite(scale)
                                        ? -std::log(scale) - (1023 + 54) * kLn2 - kLogMargin
                                        : -HUGE_VAL;
            HWY_DYNAMIC_DISPATCH(AddBand)
            (gridEv + first, last - first, centre, inverseSigma, a, f, logLimit, band, total);
            return;
        }
        for (std::size_t k = first; k < last; ++k) {
            const double v = exactSample(sigma, gridEv[k], centre, f);
            if (band != nullptr) band[k - first] = v;
            if (total != nullptr) total[k - first] += v;
        }
    }
};

// The constants of the Lorentzian and the pseudo-Voigt band of width sigma: f times
// lorentz / ((e - centre)^2 + gamma^2) + gauss * exp(-((e - centre) / sigma)^2 / 2).
struct ProfilePlan {
    long double gamma;
    double lorentz;
    double gauss;
    bool vectorPath;

    ProfilePlan(double sigma, const BandShape& shape) {
        const double eta = shape.Profile == BandProfile::Lorentzian ? 1.0 : shape.Eta;
        gamma = FwhmOfSigma(sigma) / 2.0L;
        lorentz = static_cast<double>(eta * gamma / kPi);
        gauss = static_cast<double>((1 - eta) * (1 / std::sqrt(kTwoPi)) / sigma);
        vectorPath = std::isnormal(sigma) && std::isfinite(1 / sigma);
    }

    void add(const std::vector<double>& gridEv, std::size_t first, std::size_t last, double sigma,
             const BandShape& shape, double centre, double f, double* band, double* total,
             bool lorentzianAlone = false) const {
        if (last <= first) return;
        if (vectorPath) {
            HWY_DYNAMIC_DISPATCH(AddProfileBand)
            (gridEv.data() + first, last - first, centre, static_cast<double>(gamma), lorentz,
             1 / sigma, lorentzianAlone ? 0.0 : gauss, f, band, total);
            return;
        }
        for (std::size_t k = first; k < last; ++k) {
            const double v = BandProfileValue(shape, sigma, gridEv[k], centre) * f;
            if (band != nullptr) band[k - first] = v;
            if (total != nullptr) total[k - first] += v;
        }
    }
};

// How far from its centre the Gaussian term of a pseudo-Voigt band can still change a sample:
// beyond it the term lies below 2^-54 of the Lorentzian one, less than half a unit in the last
// place of it, so their sum is the Lorentzian term itself. Infinity where that cannot be told.
// ln|G(x) / L(x)| + 54 ln 2 = h(x) = ln|gauss / lorentz| - x^2 / (2 sigma^2) + ln(x^2 + gamma^2)
// + 54 ln 2 falls for x^2 + gamma^2 > 2 sigma^2, so from sigma sqrt 2 on it crosses 0 once.
double gaussianTermReach(const ProfilePlan& plan, double sigma) {
    const double gamma = static_cast<double>(plan.gamma);
    if (!plan.vectorPath || plan.gauss == 0 || plan.lorentz == 0 || !std::isfinite(plan.gauss) ||
        !std::isfinite(plan.lorentz) || !(gamma > 0) || !std::isfinite(gamma))
        return HUGE_VAL;
    const double ratio = std::log(std::fabs(plan.gauss)) - std::log(std::fabs(plan.lorentz)) +
                         54 * kLn2 + kLogMargin;
    const auto h = [&](double x) {
        const double over = x / sigma;
        return ratio - over * over / 2 + std::log(x * x + gamma * gamma);
    };
    double lo = std::fabs(sigma) * std::sqrt(2.0);
    if (!std::isfinite(h(lo))) return HUGE_VAL;
    if (h(lo) <= 0) return lo;
    double hi = 2 * lo;
    for (int i = 0; i < 1100 && !(h(hi) <= 0); ++i) hi *= 2;
    if (!(h(hi) <= 0) || !std::isfinite(hi)) return HUGE_VAL;
    for (int i = 0; i < 200 && hi - lo > hi * 1e-15; ++i) {
        const double middle = lo + (hi - lo) / 2;
        (h(middle) <= 0 ? hi : lo) = middle;
    }
    return hi;
}

bool allFinite(const std::vector<double>& gridEv) {
    return std::all_of(gridEv.begin(), gridEv.end(), [](double e) { return std::isfinite(e); });
}

// Room for `samples` band samples; the old ones are let go before growing rather than copied
// into memory that is about to be overwritten.
void makeRoom(GaussianBands& bands, std::size_t samples, std::size_t spare) {
    if (samples > bands.Samples.capacity()) {
        decltype(bands.Samples)().swap(bands.Samples);
        bands.Samples.reserve(samples + spare);
    }
    bands.Samples.resize(samples);
}

// Where |f| * peak * exp(-x^2 / (2 sigma^2)) may exceed half of `threshold` (eV from the centre),
// or infinity where that cannot be told.
double gaussianReachAbove(double peak, double sigma, double threshold) {
    const double ratio = 2 * peak / threshold;
    if (!(threshold >= 1e-290) || !std::isfinite(ratio)) return HUGE_VAL;
    if (ratio <= 1) return -1;
    return std::fabs(sigma) * std::sqrt(2 * std::log(ratio));
}

// Whether a band adds nothing to a sum that keeps no band: of weight 0 its samples are all zeros,
// and adding a zero of either sign leaves a sum that starts at +0 as it is, unless a value that is
// not a finite number turns the zeros into NaN.
bool addsNothing(bool finiteGrid, bool vectorPath, double centre, double weight) {
    return weight == 0 && finiteGrid && vectorPath && std::isfinite(centre);
}

// A margin far beyond the rounding of the band's few operations.
constexpr double kReachMargin = 1 + 1e-6;

}  // namespace

void SumGaussianBands(const std::vector<double>& gridEv, const double* centreEv, const double* f,
                      std::size_t stateCount, double sigma, bool keepBands, GaussianBands& bands,
                      double negligible) {
    bands.Total.assign(gridEv.size(), 0.0);
    const bool finiteGrid = allFinite(gridEv);
    const GaussianPlan plan(finiteGrid, sigma);
    const bool pruned = !keepBands && negligible > 0 && plan.vectorPath;
    std::vector<std::pair<std::size_t, std::size_t>> ranges(stateCount);
    std::size_t kept = 0;
    for (std::size_t j = 0; j < stateCount; ++j) {
        ranges[j] = !keepBands && addsNothing(finiteGrid, plan.vectorPath, centreEv[j], f[j])
                        ? std::pair<std::size_t, std::size_t>{0, 0}
                        : plan.sampled(gridEv, centreEv[j], f[j]);
        if (pruned) {
            const double reach =
                gaussianReachAbove(std::fabs(f[j] * plan.a), sigma, 2 * negligible);
            const auto [from, to] = reach < 0
                                        ? std::pair<std::size_t, std::size_t>{0, 0}
                                        : pointsWithin(gridEv, centreEv[j], reach * kReachMargin);
            const std::size_t first = std::clamp(from, ranges[j].first, ranges[j].second);
            ranges[j] = {first, std::clamp(to, first, ranges[j].second)};
        }
        kept += ranges[j].second - ranges[j].first;
    }
    bands.Spans.resize(keepBands ? stateCount : 0);
    const std::size_t samples = keepBands ? kept : 0;
    makeRoom(bands, samples, samples / 8);

    std::size_t offset = 0;
    for (std::size_t j = 0; j < stateCount && keepBands; ++j) {
        bands.Spans[j] = {ranges[j].first, ranges[j].second - ranges[j].first, offset};
        offset += ranges[j].second - ranges[j].first;
    }
    // Each grid point adds the states in their order whichever piece of the grid it falls in, so
    // the pieces give the sums of one pass bit for bit.
    SplitWork(gridEv.size(), PiecesFor(static_cast<double>(kept)),
              [&](std::size_t from, std::size_t to) {
                  for (std::size_t j = 0; j < stateCount; ++j) {
                      const std::size_t first = std::max(ranges[j].first, from);
                      const std::size_t last = std::min(ranges[j].second, to);
                      if (last <= first) continue;
                      double* band = keepBands ? bands.Samples.data() + bands.Spans[j].Offset +
                                                     (first - ranges[j].first)
                                               : nullptr;
                      plan.add(gridEv.data(), first, last, sigma, centreEv[j], f[j], band,
                               bands.Total.data() + first);
                  }
              });
}

void SumBands(const std::vector<double>& gridEv, const double* centreEv, const double* weight,
              std::size_t stateCount, double sigma, const BandShape& shape, bool keepBands,
              GaussianBands& bands, double negligible) {
    if (shape.Profile == BandProfile::Gaussian) {
        SumGaussianBands(gridEv, centreEv, weight, stateCount, sigma, keepBands, bands, negligible);
        return;
    }
    const std::size_t n = gridEv.size();
    bands.Total.assign(n, 0.0);
    bands.Spans.resize(keepBands ? stateCount : 0);
    makeRoom(bands, keepBands ? stateCount * n : 0, 0);

    const ProfilePlan plan(sigma, shape);
    const bool finiteGrid = allFinite(gridEv);
    // Beyond this the pseudo-Voigt's samples are its Lorentzian term's, which costs no exponential.
    const double gaussianReach =
        finiteGrid ? gaussianTermReach(plan, sigma) * kReachMargin : HUGE_VAL;
    for (std::size_t j = 0; j < stateCount && keepBands; ++j) bands.Spans[j] = {0, n, j * n};
    SplitWork(
        n, PiecesFor(static_cast<double>(n) * static_cast<double>(stateCount)),
        [&](std::size_t from, std::size_t to) {
            for (std::size_t j = 0; j < stateCount; ++j) {
                if (!keepBands && addsNothing(finiteGrid, plan.vectorPath, centreEv[j], weight[j]))
                    continue;
                double* band = keepBands ? bands.Samples.data() + j * n : nullptr;
                double* total = bands.Total.data();
                const auto part = [&](std::size_t first, std::size_t last, bool lorentzianAlone) {
                    plan.add(gridEv, first, last, sigma, shape, centreEv[j], weight[j],
                             band == nullptr ? nullptr : band + first, total + first,
                             lorentzianAlone);
                };
                const auto [near, far] = pointsWithin(gridEv, centreEv[j], gaussianReach);
                const std::size_t nearFirst = std::clamp(near, from, to);
                const std::size_t nearLast = std::clamp(far, nearFirst, to);
                part(from, nearFirst, true);
                part(nearFirst, nearLast, false);
                part(nearLast, to, true);
            }
        });
}

void EvaluateBand(const BandSource& source, std::size_t state, std::size_t first, std::size_t last,
                  double* out) {
    const std::vector<double>& grid = source.Grid;
    const double centre = source.Centre[state];
    const double f = source.Weight[state];
    if (source.Shape.Profile != BandProfile::Gaussian) {
        ProfilePlan(source.Sigma, source.Shape)
            .add(grid, first, last, source.Sigma, source.Shape, centre, f, out, nullptr);
        return;
    }
    const GaussianPlan plan(source.FiniteGrid, source.Sigma);
    const auto [from, to] = plan.sampled(grid, centre, f);
    const std::size_t lo = std::clamp(from, first, last);
    const std::size_t hi = std::clamp(to, lo, last);
    std::fill(out, out + (lo - first), 0.0);
    plan.add(grid.data(), lo, hi, source.Sigma, centre, f, out + (lo - first), nullptr);
    std::fill(out + (hi - first), out + (last - first), 0.0);
}

void EvaluateBandAt(const BandSource& source, std::size_t state, const std::size_t* points,
                    std::size_t count, double* out) {
    std::vector<double> energies(count);
    for (std::size_t i = 0; i < count; ++i) energies[i] = source.Grid[points[i]];
    const double centre = source.Centre[state];
    const double f = source.Weight[state];
    if (source.Shape.Profile != BandProfile::Gaussian) {
        ProfilePlan(source.Sigma, source.Shape)
            .add(energies, 0, count, source.Sigma, source.Shape, centre, f, out, nullptr);
        return;
    }
    // The points the whole grid's sum samples are a run of the ascending ones; it has 0 at the
    // others.
    const GaussianPlan plan(source.FiniteGrid, source.Sigma);
    const auto [from, to] = plan.sampled(source.Grid, centre, f);
    const std::size_t* lo = std::lower_bound(points, points + count, from);
    const std::size_t* hi = std::lower_bound(lo, points + count, to);
    const auto first = static_cast<std::size_t>(lo - points);
    const auto last = static_cast<std::size_t>(hi - points);
    std::fill(out, out + first, 0.0);
    plan.add(energies.data(), first, last, source.Sigma, centre, f, out + first, nullptr);
    std::fill(out + last, out + count, 0.0);
}

bool BandIsUnimodal(const BandSource& source, std::size_t state) {
    const BandShape& shape = source.Shape;
    return std::isfinite(source.Centre[state]) && std::isfinite(source.Weight[state]) &&
           (shape.Profile != BandProfile::PseudoVoigt || (shape.Eta >= 0 && shape.Eta <= 1));
}

std::pair<std::size_t, std::size_t> PointsBeyond(const BandSource& source, std::size_t state,
                                                 double threshold) {
    const std::vector<double>& grid = source.Grid;
    const double sigma = source.Sigma;
    const double centre = source.Centre[state];
    const double f = std::fabs(source.Weight[state]);
    double reach = HUGE_VAL;
    std::pair<std::size_t, std::size_t> sampled{0, grid.size()};
    if (source.Shape.Profile == BandProfile::Gaussian) {
        const GaussianPlan plan(source.FiniteGrid, sigma);
        sampled = plan.sampled(grid, centre, source.Weight[state]);
        if (plan.vectorPath) reach = gaussianReachAbove(f * std::fabs(plan.a), sigma, threshold);
    } else {
        const ProfilePlan plan(sigma, source.Shape);
        if (plan.vectorPath) {
            // Each of the two terms within a quarter of the threshold.
            const double lorentz = 4 * f * std::fabs(plan.lorentz) / threshold -
                                   static_cast<double>(plan.gamma * plan.gamma);
            const double gauss =
                gaussianReachAbove(2 * f * std::fabs(plan.gauss), sigma, threshold);
            reach = std::max(std::sqrt(std::max(lorentz, 0.0)), gauss);
            if (!(threshold >= 1e-290) || std::isnan(lorentz)) reach = HUGE_VAL;
        }
    }
    if (reach < 0) return {0, 0};
    const auto [from, to] = pointsWithin(grid, centre, reach * kReachMargin);
    const std::size_t first = std::clamp(from, sampled.first, sampled.second);
    return {first, std::clamp(to, first, sampled.second)};
}

BandSource SourceOfBands(const std::vector<double>& gridEv, const double* centreEv,
                         const double* weight, std::size_t stateCount, double sigma,
                         const BandShape& shape) {
    return {gridEv,
            std::vector<double>(centreEv, centreEv + stateCount),
            std::vector<double>(weight, weight + stateCount),
            sigma,
            shape,
            allFinite(gridEv)};
}

}  // namespace quelvant

#endif  // HWY_ONCE
