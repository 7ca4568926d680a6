#include "spectrum/GaussianBands.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace quelvant {
namespace {

// One band sample in extended precision throughout.
long double Reference(double sigma, double e, double centre, double f) {
    const long double d = static_cast<long double>(e) - centre;
    return f * std::exp(-(d * d) / 2 / sigma / sigma) / std::sqrt(2 * 3.14159265358979323846L) /
           sigma;
}

std::vector<double> Grid(double from, double to, int n) {
    std::vector<double> grid(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        grid[static_cast<std::size_t>(k)] = from + (to - from) * k / (n - 1);
    return grid;
}

struct BandsCase {
    const char* name;
    std::vector<double> grid;
    std::vector<double> centres;
    std::vector<double> f;
    double sigma;
};

void PrintTo(const BandsCase& c, std::ostream* os) {
    *os << c.name;
}

class SumGaussianBandsCase : public ::testing::TestWithParam<BandsCase> {};

// Every band within a few units in the last place of the exact value wherever that is a normal
// double, and below the smallest normal double where the exact value is; the total is the sum of
// the kept bands in the states' order.
TEST_P(SumGaussianBandsCase, MatchesTheExactBandsAndTheirSum) {
    const BandsCase& c = GetParam();
    const GaussianBands bands =
        SumGaussianBands(c.grid, c.centres.data(), c.f.data(), c.centres.size(), c.sigma, true);
    ASSERT_EQ(bands.Total.size(), c.grid.size());
    ASSERT_EQ(bands.Spans.size(), c.centres.size());
    for (std::size_t k = 0; k < c.grid.size(); ++k) {
        double sum = 0;
        for (std::size_t j = 0; j < c.centres.size(); ++j) {
            const double sample = bands.Sample(j, k);
            const long double exact = Reference(c.sigma, c.grid[k], c.centres[j], c.f[j]);
            if (std::fabs(exact) >= DBL_MIN)
                EXPECT_NEAR(sample / exact, 1.0, 1e-12) << "state " << j << " point " << k;
            else
                EXPECT_LT(std::fabs(sample), DBL_MIN) << "state " << j << " point " << k;
            sum += sample;
        }
        EXPECT_EQ(bands.Total[k], sum) << "point " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Grids, SumGaussianBandsCase,
    ::testing::Values(
        // 301 and 7 points leave a partial vector at the end for any vector width.
        BandsCase{"rising", Grid(1.2, 12.4, 301), {3.1, 5.37, 11.9}, {0.17, 0.68, 4.03}, 0.2},
        BandsCase{"falling", Grid(8.3, 2.1, 301), {3.1, 5.37}, {0.17, 0.68}, 0.05},
        BandsCase{"narrow bands far apart", Grid(1, 10, 7), {1.0, 9.99}, {1, 2}, 0.01},
        BandsCase{"negative width and weight", Grid(2, 4, 9), {3}, {-0.5}, -0.3},
        BandsCase{"reach ends between points", Grid(0, 80, 81), {40}, {1}, 1.0}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// The far tails are not computed: a narrow band keeps only the points near its centre, and its
// kept samples are the ones the sum used.
TEST(SumGaussianBands, SamplesABandOnlyWhereItDoesNotUnderflow) {
    const std::vector<double> grid = Grid(1, 11, 10001);
    const double centre = 6;
    const double f = 1;
    const GaussianBands bands = SumGaussianBands(grid, &centre, &f, 1, 0.01, true);
    const BandSpan span = bands.Spans[0];
    // sqrt(2 * 745.2) * 0.01 eV = 0.386 eV each side at 0.001 eV per point.
    EXPECT_NEAR(static_cast<double>(span.Count), 773, 2);
    const auto exponent = [&](std::size_t k) {
        const double u = (grid[k] - centre) / 0.01;
        return -u * u / 2;
    };
    EXPECT_LT(exponent(span.First - 1), -745.2);
    EXPECT_GE(exponent(span.First), -745.2);
    EXPECT_GE(exponent(span.First + span.Count - 1), -745.2);
    EXPECT_LT(exponent(span.First + span.Count), -745.2);
    EXPECT_EQ(bands.Samples.size(), span.Count);
    const GaussianBands totalOnly = SumGaussianBands(grid, &centre, &f, 1, 0.01, false);
    EXPECT_EQ(totalOnly.Total, bands.Total);
    EXPECT_TRUE(totalOnly.Spans.empty());
}

// A band evaluated again over any stretch of the grid is the band the sum kept, bit for bit, and
// outside the points found beyond a threshold it stays within that threshold, for every shape
// and for widths and weights that take the exact path.
TEST(EvaluateBand, GivesTheKeptSamplesAndStaysWithinTheThresholdBeyondItsPoints) {
    const std::vector<double> rising = Grid(1.2, 12.4, 3001);
    const std::vector<double> falling = Grid(9.0, 1.5, 997);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        std::vector<double> grid;
        std::vector<double> centres, weights;
        double sigma;
        BandShape shape;
    } cases[] = {
        {"Gaussian", rising, {3.1, 5.37, 11.9}, {0.17, -0.68, 4.03}, 0.2, {}},
        {"narrow Gaussian on a falling grid", falling, {2.0, 8.99}, {1, 0.002}, 0.003, {}},
        {"Lorentzian", rising, {3.1, 7.5}, {0.5, 0.01}, 0.1, {BandProfile::Lorentzian, 0.5}},
        {"pseudo-Voigt", falling, {4.4}, {-0.3}, 0.25, {BandProfile::PseudoVoigt, 0.3}},
        {"subnormal width", rising, {6}, {1}, 1e-310, {}},
        {"weight not a number", rising, {6}, {nan}, 0.2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GaussianBands kept = SumBands(c.grid, c.centres.data(), c.weights.data(),
                                            c.centres.size(), c.sigma, c.shape, true);
        const BandSource source = SourceOfBands(c.grid, c.centres.data(), c.weights.data(),
                                                c.centres.size(), c.sigma, c.shape);
        const std::size_t n = c.grid.size();
        for (std::size_t j = 0; j < c.centres.size(); ++j) {
            for (const auto& [first, last] : {std::pair<std::size_t, std::size_t>{0, n},
                                              {n / 3, n / 3 + 5},
                                              {n - 1, n},
                                              {7, 7}}) {
                std::vector<double> again(last - first);
                EvaluateBand(source, j, first, last, again.data());
                for (std::size_t k = first; k < last; ++k) {
                    const double want = kept.Sample(j, k);
                    const double got = again[k - first];
                    ASSERT_TRUE(std::memcmp(&want, &got, sizeof want) == 0)
                        << "state " << j << " point " << k << ": " << got << " for " << want;
                }
            }
            for (const double threshold : {1e-3, 0.05, 2.0}) {
                const auto [first, last] = PointsBeyond(source, j, threshold);
                ASSERT_LE(first, last);
                ASSERT_LE(last, n);
                for (std::size_t k = 0; k < n; ++k) {
                    if (k >= first && k < last) continue;
                    ASSERT_LE(std::fabs(kept.Sample(j, k)), threshold)
                        << "state " << j << " point " << k << " threshold " << threshold;
                }
            }
        }
    }
    // The points beyond a threshold are few for a narrow band and none for a faint one.
    const double centre = 6, f = 1, faint = 1e-6;
    const BandSource narrow = SourceOfBands(rising, &centre, &f, 1, 0.05, {});
    const auto [first, last] = PointsBeyond(narrow, 0, 0.01);
    EXPECT_LT(last - first, 200u);
    const BandSource quiet = SourceOfBands(rising, &centre, &faint, 1, 0.05, {});
    const auto [none, nothing] = PointsBeyond(quiet, 0, 0.01);
    EXPECT_EQ(none, nothing);
}

// Work large enough to be split over threads gives the sums one pass over the states gives at
// every grid point, bit for bit, with the kept bands those of a band evaluated alone.
TEST(SumBands, SplitOverThreadsGivesTheSumsOfOnePass) {
    const std::vector<double> grid = Grid(1.0, 9.0, 20011);
    std::vector<double> centres, weights;
    for (int j = 0; j < 400; ++j) {
        centres.push_back(1.5 + 0.017 * j);
        weights.push_back(j % 3 == 0 ? -0.3 : 0.05 * (j % 7));
    }
    for (const BandShape shape : {BandShape{}, BandShape{BandProfile::Lorentzian, 0.5},
                                  BandShape{BandProfile::PseudoVoigt, 0.4}}) {
        SCOPED_TRACE(static_cast<int>(shape.Profile));
        const GaussianBands bands =
            SumBands(grid, centres.data(), weights.data(), centres.size(), 0.15, shape, true);
        const BandSource source =
            SourceOfBands(grid, centres.data(), weights.data(), centres.size(), 0.15, shape);
        std::vector<double> total(grid.size(), 0.0), band(grid.size());
        for (std::size_t j = 0; j < centres.size(); ++j) {
            EvaluateBand(source, j, 0, grid.size(), band.data());
            for (std::size_t k = 0; k < grid.size(); ++k) {
                total[k] += band[k];
                const double kept = bands.Sample(j, k);
                ASSERT_EQ(std::memcmp(&kept, &band[k], sizeof kept), 0) << j << " " << k;
            }
        }
        ASSERT_EQ(std::memcmp(total.data(), bands.Total.data(), total.size() * sizeof(double)), 0);
    }
}

// A sum that keeps no band passes over far tails that cannot change the sums they meet, and
// samples a pseudo-Voigt's Lorentzian term alone where its Gaussian term cannot change it; the sums
// stay those of every band added in the states' order, bit for bit: states in either order of
// energy or none, of weights of either sign and far apart in size, grids running either way, a
// narrow band beside broad ones and pseudo-Voigt mixtures outside 0 to 1.
struct WholeSumCase {
    const char* name;
    bool descendingGrid;
    double sigma;
    BandShape shape;
    std::vector<double> centres;
    std::vector<double> weights;
};

TEST(SumBands, AWholeSumIsItsBandsAddedInTurn) {
    std::vector<double> spread, weights, mixed;
    for (int j = 0; j < 300; ++j) {
        spread.push_back(1.5 + 0.03 * j);
        weights.push_back(0.01 + 0.1 * (j % 9));
        mixed.push_back((j % 4 == 0 ? -1 : 1) * std::pow(10.0, -(j % 13)));
    }
    std::vector<double> reversed(spread.rbegin(), spread.rend());
    std::vector<double> shuffled;
    for (int j = 0; j < 300; ++j) shuffled.push_back(spread[static_cast<std::size_t>(j * 7 % 300)]);
    const std::vector<WholeSumCase> cases{
        {"ascending", false, 0.2, {}, spread, weights},
        {"descending", false, 0.2, {}, reversed, weights},
        {"shuffled, signs and sizes mixed", false, 0.05, {}, shuffled, mixed},
        {"grid running down", true, 0.3, {}, shuffled, mixed},
        {"one tiny band among large ones",
         false,
         0.02,
         {},
         {3.0, 3.3, 5.0, 3.31, 9.0},
         {2.0, 1.0, 1e-30, -1e-200, 4.0}},
        {"pseudo-Voigt", false, 0.2, {BandProfile::PseudoVoigt, 0.3}, spread, weights},
        {"pseudo-Voigt, signs mixed", true, 0.05, {BandProfile::PseudoVoigt, 0.9}, shuffled, mixed},
        {"pseudo-Voigt nearly Gaussian",
         false,
         0.1,
         {BandProfile::PseudoVoigt, 1e-12},
         spread,
         weights},
        {"pseudo-Voigt beyond 0 to 1",
         false,
         0.2,
         {BandProfile::PseudoVoigt, 1.7},
         shuffled,
         mixed},
    };
    for (const WholeSumCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> grid =
            c.descendingGrid ? Grid(12.0, 1.0, 4001) : Grid(1.0, 12.0, 4001);
        const GaussianBands whole = SumBands(grid, c.centres.data(), c.weights.data(),
                                             c.centres.size(), c.sigma, c.shape, false);
        const BandSource source = SourceOfBands(grid, c.centres.data(), c.weights.data(),
                                                c.centres.size(), c.sigma, c.shape);
        std::vector<double> total(grid.size(), 0.0), band(grid.size());
        for (std::size_t j = 0; j < c.centres.size(); ++j) {
            EvaluateBand(source, j, 0, grid.size(), band.data());
            for (std::size_t k = 0; k < grid.size(); ++k) total[k] += band[k];
        }
        ASSERT_EQ(whole.Total.size(), total.size());
        for (std::size_t k = 0; k < total.size(); ++k)
            ASSERT_EQ(std::memcmp(&whole.Total[k], &total[k], sizeof(double)), 0)
                << k << ": " << whole.Total[k] << " against " << total[k];
    }
}

// A state of weight 0 (a dark state, a rotatory strength of 0) leaves the sum as it would be
// without it, bit for bit, for every shape, and a sum that keeps the bands keeps its band of zeros.
TEST(SumBands, AStateOfWeightZeroLeavesTheSumAsItIs) {
    const std::vector<double> grid = Grid(1.2, 12.4, 301);
    const std::vector<double> centres{3.1, 5.37, 7.7, 11.9};
    const std::vector<double> weights{0.17, 0.0, -0.0, -4.03};
    const std::vector<double> brightCentres{3.1, 11.9};
    const std::vector<double> brightWeights{0.17, -4.03};
    for (const BandShape shape : {BandShape{}, BandShape{BandProfile::Lorentzian, 0.5},
                                  BandShape{BandProfile::PseudoVoigt, 0.3}}) {
        const GaussianBands all =
            SumBands(grid, centres.data(), weights.data(), centres.size(), 0.2, shape, false);
        const GaussianBands bright = SumBands(grid, brightCentres.data(), brightWeights.data(),
                                              brightCentres.size(), 0.2, shape, false);
        ASSERT_EQ(all.Total.size(), bright.Total.size());
        EXPECT_EQ(
            std::memcmp(all.Total.data(), bright.Total.data(), all.Total.size() * sizeof(double)),
            0)
            << static_cast<int>(shape.Profile);
        const GaussianBands kept =
            SumBands(grid, centres.data(), weights.data(), centres.size(), 0.2, shape, true);
        ASSERT_EQ(kept.Spans.size(), centres.size());
        EXPECT_EQ(kept.Total, all.Total);
        for (std::size_t k = 0; k < grid.size(); ++k) EXPECT_EQ(kept.Sample(1, k), 0.0);
    }
}

// A sum for a picture leaves out of each Gaussian band only samples within the threshold of 0, so
// the total stays within states x threshold of the full one; far from every centre, where the
// full sum still adds tails far below the threshold, it is 0. A sum that keeps the bands, or any
// other shape, leaves nothing out.
TEST(SumBands, APictureSumLeavesOutOnlyWhatIsNegligible) {
    const std::vector<double> grid = Grid(1.0, 12.0, 3001);
    const std::vector<double> centres{3.1, 4.4, 6.9};
    const std::vector<double> weights{0.5, -1.3, 0.2};
    const double negligible = 1e-9;
    const GaussianBands full =
        SumBands(grid, centres.data(), weights.data(), centres.size(), 0.05, {}, false);
    GaussianBands pruned;
    SumBands(grid, centres.data(), weights.data(), centres.size(), 0.05, {}, false, pruned,
             negligible);
    ASSERT_EQ(pruned.Total.size(), full.Total.size());
    for (std::size_t k = 0; k < grid.size(); ++k)
        EXPECT_LE(std::fabs(pruned.Total[k] - full.Total[k]), centres.size() * negligible) << k;
    const std::size_t far = 2045;  // 8.498 eV, 32 Sigma beyond the last centre
    EXPECT_NE(full.Total[far], 0.0);
    EXPECT_EQ(pruned.Total[far], 0.0);
    GaussianBands kept;
    SumBands(grid, centres.data(), weights.data(), centres.size(), 0.05, {}, true, kept,
             negligible);
    EXPECT_EQ(kept.Total, full.Total);
    const BandShape lorentzian{BandProfile::Lorentzian, 0.5};
    GaussianBands wide;
    SumBands(grid, centres.data(), weights.data(), centres.size(), 0.05, lorentzian, false, wide,
             negligible);
    EXPECT_EQ(wide.Total, SumBands(grid, centres.data(), weights.data(), centres.size(), 0.05,
                                   lorentzian, false)
                              .Total);
}

// What is not a number stays not a number, as the saving and drawing refuse it by that.
TEST(SumGaussianBands, CarriesNaNAndInfinityToEverySample) {
    const std::vector<double> grid = Grid(1, 5, 5);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        double centre, f, sigma;
    } cases[] = {{"Sigma", 3, 1, nan},    {"Sigma, weight 0", 3, 0, nan},
                 {"centre", nan, 1, 0.2}, {"centre, weight 0", nan, 0, 0.2},
                 {"f", 3, nan, 0.2},      {"infinite f", 3, inf, 0.001}};
    for (const auto& c : cases) {
        const GaussianBands bands = SumGaussianBands(grid, &c.centre, &c.f, 1, c.sigma, false);
        for (double v : bands.Total) EXPECT_FALSE(std::isfinite(v)) << c.what;
    }
}

}  // namespace
}  // namespace quelvant
