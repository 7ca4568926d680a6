#include "spectrum/BandShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/Error.h"
#include "spectrum/GaussianBands.h"

namespace quelvant {
namespace {

std::vector<double> Grid(double from, double to, std::size_t n) {
    std::vector<double> grid(n);
    for (std::size_t k = 0; k < n; ++k)
        grid[k] = from + (to - from) * static_cast<double>(k) / static_cast<double>(n - 1);
    return grid;
}

struct ProfileCase {
    const char* name;
    BandShape shape;
    double sigma;
};

void PrintTo(const ProfileCase& c, std::ostream* os) {
    *os << c.name;
}

class EveryProfile : public ::testing::TestWithParam<ProfileCase> {};

// The share of a band's area that lies within `half` of its centre, worked out by hand: all of
// the Gaussian's on so wide a grid, (2/pi) atan(half/gamma) of the Lorentzian's.
double AreaWithin(const ProfileCase& c, double half) {
    const double gamma = FwhmOfSigma(c.sigma) / 2;
    const double lorentz = 2 / M_PI * std::atan(half / gamma);
    switch (c.shape.Profile) {
        case BandProfile::Lorentzian:
            return lorentz;
        case BandProfile::PseudoVoigt:
            return c.shape.Eta * lorentz + (1 - c.shape.Eta);
        case BandProfile::Gaussian:
            break;
    }
    return 1;
}

// The band of weight 1 from the vector routine: unit area (up to the Lorentzian tails beyond the
// grid) and the full width at half maximum that Sigma gives.
TEST_P(EveryProfile, HasUnitAreaAndTheGivenFullWidth) {
    const ProfileCase& c = GetParam();
    const double centre = 4.0;
    const double half = 400.0;
    const std::vector<double> grid = Grid(centre - half, centre + half, 800001);
    const double weight = 1;
    const GaussianBands bands = SumBands(grid, &centre, &weight, 1, c.sigma, c.shape, false);

    double area = 0;
    for (std::size_t k = 1; k < grid.size(); ++k)
        area += (bands.Total[k] + bands.Total[k - 1]) / 2 * (grid[k] - grid[k - 1]);
    EXPECT_NEAR(area, AreaWithin(c, half), 1e-7);
    EXPECT_NEAR(AreaWithin(c, half), 1, 1e-3);

    // Where the band falls through half its peak on either side, by linear interpolation.
    const std::size_t peak = grid.size() / 2;
    const double halfHeight = bands.Total[peak] / 2;
    const auto crossing = [&](int step) {
        std::size_t k = peak;
        while (bands.Total[k] > halfHeight) k += static_cast<std::size_t>(step);
        const std::size_t in = k - static_cast<std::size_t>(step);
        const double t = (bands.Total[in] - halfHeight) / (bands.Total[in] - bands.Total[k]);
        return grid[in] + t * (grid[k] - grid[in]);
    };
    EXPECT_NEAR(crossing(1) - crossing(-1), FwhmOfSigma(c.sigma), 1e-5);
}

// Each sample of the vector routine is the scalar band to a few units in the last place (times
// the exponent, far out in a Gaussian), over
// states on a falling grid with a partial vector at its end.
TEST_P(EveryProfile, VectorSamplesAreTheScalarBands) {
    const ProfileCase& c = GetParam();
    const std::vector<double> grid = Grid(9.0, 1.0, 203);
    const std::vector<double> centres{2.5, 4.75, 8.9};
    const std::vector<double> f{0.3, 1.2, 0.05};
    const GaussianBands bands = SumBands(grid, centres.data(), f.data(), 3, c.sigma, c.shape, true);
    for (std::size_t k = 0; k < grid.size(); ++k) {
        double sum = 0;
        for (std::size_t j = 0; j < centres.size(); ++j) {
            const double exact = BandProfileValue(c.shape, c.sigma, grid[k], centres[j]) * f[j];
            if (exact > 1e-300) {
                EXPECT_NEAR(bands.Sample(j, k) / exact, 1, 1e-12);
            }
            sum += bands.Sample(j, k);
        }
        EXPECT_EQ(bands.Total[k], sum);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, EveryProfile,
    ::testing::Values(ProfileCase{"gaussian", {BandProfile::Gaussian, 0.5}, 0.2},
                      ProfileCase{"lorentzian", {BandProfile::Lorentzian, 0.5}, 0.2},
                      ProfileCase{"pseudo_voigt", {BandProfile::PseudoVoigt, 0.5}, 0.2},
                      ProfileCase{"mostly_gaussian_voigt", {BandProfile::PseudoVoigt, 0.1}, 0.13}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BandShape, FullWidthAndSigmaConvertBothWays) {
    EXPECT_NEAR(FwhmOfSigma(1), 2.354820045030949, 1e-15);
    EXPECT_NEAR(SigmaOfFwhm(FwhmOfSigma(0.3)), 0.3, 1e-16);
}

TEST(BandShape, TextsOfProfilesAndEta) {
    EXPECT_EQ(ParseBandProfile("Pseudo-Voigt", "--band-shape"), BandProfile::PseudoVoigt);
    EXPECT_EQ(ParseBandProfile(" lorentzian ", "--band-shape"), BandProfile::Lorentzian);
    EXPECT_EQ(ParseVoigtEta("0,25", ',', "--voigt-eta"), 0.25);
    for (const char* bad : {"voigt", ""}) {
        try {
            ParseBandProfile(bad, "--band-shape");
            ADD_FAILURE() << bad;
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find("--band-shape"), std::string::npos);
        }
    }
    for (const char* bad : {"-0.1", "1.5", "x", "nan"})
        EXPECT_THROW(ParseVoigtEta(bad, '.', "--voigt-eta"), Error) << bad;
}

TEST(BandShape, NotesNameAllButTheGaussian) {
    EXPECT_EQ(BandShapeNote({}, 0.2), "");
    EXPECT_EQ(BandShapeNote({BandProfile::Lorentzian, 0.5}, SigmaOfFwhm(0.47)),
              "Lorentzian, FWHM 0.47 eV");
    EXPECT_EQ(BandShapeNote({BandProfile::PseudoVoigt, 0.3}, SigmaOfFwhm(0.3)),
              "pseudo-Voigt (η 0.3), FWHM 0.3 eV");
}

}  // namespace
}  // namespace quelvant
