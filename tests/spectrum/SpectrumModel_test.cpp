/*
 * Checks the band shape, the energy and wavelength grids, and the summed spectra built from state
 * tables. Sigma and the point count are checked only when a table has states. An empty table gives
 * zeros whatever width or count it is given. For sample ranges, FindSpectrumRange leaves the
 * sentinels 1e10 and −1e10 when there are no samples.
 */
#include "spectrum/SpectrumModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/Error.h"
#include "common/UnitConversion.h"
#include "support/StateTables.h"

namespace quelvant {
namespace {

using test::StatesAtEnergies;

TEST(GaussianProfile, IsANormalisedGaussian) {
    const double sigma = 0.2;
    // The peak height is 1 / (√(2π) σ), and one σ away it falls by exp(−0.5).
    EXPECT_DOUBLE_EQ(GaussianProfile(sigma, 3.0, 3.0), 1 / std::sqrt(2 * M_PI) / sigma);
    EXPECT_NEAR(GaussianProfile(sigma, 3.2, 3.0), 1 / std::sqrt(2 * M_PI) / sigma * std::exp(-0.5),
                1e-14);
    EXPECT_EQ(GaussianProfile(sigma, 3.2, 3.0), GaussianProfile(sigma, 3.0, 3.2));
    // A negative width is accepted and turns the curve negative.
    EXPECT_LT(GaussianProfile(-sigma, 3.0, 3.0), 0);  // a negative width is no error
}

TEST(GaussianProfile, ZeroSigmaIsAnErrorNamingSigma) {
    try {
        GaussianProfile(0, 1, 1);
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("Sigma"), std::string::npos);
    }
}

TEST(GridEnergy, RunsFromLowToHigh) {
    // Point i of n lies at low + i (high − low) / (n − 1): for 1 to 2 eV with 5 points, point 1 is
    // 1.25, and descending, 1.75. With one point, n − 1 is zero, so that case is an Error.
    EXPECT_EQ(GridEnergy(1.5, 4.5, 0, 2), 1.5);
    EXPECT_EQ(GridEnergy(1.5, 4.5, 1, 2), 4.5);
    EXPECT_EQ(GridEnergy(1.0, 2.0, 1, 5), 1.25);
    EXPECT_EQ(GridEnergy(2.0, 1.0, 1, 5), 1.75);  // a descending grid is allowed
    EXPECT_THROW(GridEnergy(1.0, 2.0, 0, 1), Error);
}

TEST(SampleSpectrum, SumsTheBandsOfAllStates) {
    PlotState plot;
    plot.Sigma = 0.2;
    plot.EnergyLow = 1;
    plot.EnergyHigh = 5;
    // The two states at 3 eV add to f 0.75. Grid point 2 of 1 to 5 eV with 5 points is 3 eV
    // itself.
    const ExcitationTable t = StatesAtEnergies({{3, 0.5}, {3, 0.25}, {20, 1}});
    SampleSpectrum(plot, t, 5);
    ASSERT_EQ(plot.SpectrumEv.size(), 5u);
    const double peak = 0.75 * GaussianProfile(0.2, 3, 3);
    EXPECT_NEAR(plot.SpectrumEv[2], peak, 1e-15);
    // Point 0 at 1 eV is 10 σ from the bands at 3 eV, and still gets a nonzero value.
    EXPECT_GT(plot.SpectrumEv[0], 0);  // no cut-off: even far tails contribute
}

TEST(SampleSpectrum, EmptyTableGivesZerosWithoutCheckingSigmaOrN) {
    PlotState plot;
    plot.Sigma = 0;
    // Sigma 0 and one point would both be errors with states present.
    SampleSpectrum(plot, ExcitationTable{}, 1);
    EXPECT_EQ(plot.SpectrumEv, std::vector<double>{0.0});
    FindSpectrumRange(plot);
    EXPECT_EQ(plot.SpectrumMin, 0);
    EXPECT_EQ(plot.SpectrumMax, 0);
}

TEST(SampleSpectrum, ZeroSigmaOrOnePointWithStatesIsAnError) {
    const ExcitationTable t = StatesAtEnergies({{3, 0.5}});
    PlotState plot;
    plot.Sigma = 0;
    plot.EnergyHigh = 1;
    EXPECT_THROW(SampleSpectrum(plot, t, 10), Error);
    plot.Sigma = 0.2;
    EXPECT_THROW(SampleSpectrum(plot, t, 1), Error);
}

TEST(FindSpectrumRange, NoSamplesLeavesTheSentinels) {
    PlotState plot;
    FindSpectrumRange(plot);
    // 1e10 and −1e10 stay when there is nothing to scan.
    EXPECT_EQ(plot.SpectrumMin, 1e10);
    EXPECT_EQ(plot.SpectrumMax, -1e10);
}

TEST(WavelengthGrid, RunsEvenlyFromTheLowerToTheUpperWavelength) {
    EXPECT_EQ(GridWavelength(100, 1000, 0, 300), 100);
    EXPECT_EQ(GridWavelength(100, 1000, 299, 300), 1000);
    // As GridEnergy: 100 + 1 × 900 / 299.
    EXPECT_DOUBLE_EQ(GridWavelength(100, 1000, 1, 300), 100 + 900.0 / 299);
    EXPECT_EQ(GridWavelength(100, 1000, 1, 2), 1000);
    // 500 to 200 nm in 4 points steps by −100, so point 1 is 400 nm.
    EXPECT_EQ(GridWavelength(500, 200, 1, 4), 400);  // a reversed range runs downwards
    EXPECT_THROW(GridWavelength(100, 1000, 0, 1), Error);
}

TEST(WavelengthGrid, PhotonEnergyMatchesTheMainWindowsConversion) {
    // 100 nm is 100000 cm⁻¹, so both routes must give the same energy.
    EXPECT_NEAR(PhotonEnergyOfWavelength(100), CmToEv(100000), 1e-13);
    EXPECT_NEAR(PhotonEnergyOfWavelength(1000), 1.23984328882287, 1e-14);
    EXPECT_LT(PhotonEnergyOfWavelength(-500), 0);
    EXPECT_THROW(PhotonEnergyOfWavelength(0), Error);
}

TEST(WavelengthSpectrumSum, SumsEveryStatesBandAtTheGridEnergies) {
    // Points at 200, 300, 400, 500 and 600 nm.
    const WavelengthGrid grid{200, 600, 5};
    const ExcitationTable none = test::StatesAtPhotonWavelengths({});
    const WavelengthSpectrum empty = ComputeWavelengthSpectrum(none, 0, {}, grid);
    EXPECT_EQ(empty.SpectrumNm, std::vector<double>(5, 0.0));  // Sigma 0 is harmless without states

    const ExcitationTable two = test::StatesAtPhotonWavelengths({{300, 0.4}, {300, 0.1}});
    const WavelengthSpectrum s = ComputeWavelengthSpectrum(two, 0.25, {}, grid);
    EXPECT_EQ(s.NmPointCount, 5);
    EXPECT_EQ(s.NmLow, 200);
    EXPECT_EQ(s.NmHigh, 600);
    // Grid point 1 is 300 nm itself: both peaks add.
    EXPECT_NEAR(s.SpectrumNm[1], 0.5 / (std::sqrt(2 * M_PI) * 0.25), 1e-14);
    const double d = PhotonEnergyOfWavelength(600) - PhotonEnergyOfWavelength(300);
    // At 600 nm the bands are Gaussians in the energy difference between 600 and 300 nm, not in
    // the wavelength difference.
    EXPECT_NEAR(s.SpectrumNm[4],
                0.5 * std::exp(-d * d / (2 * 0.25 * 0.25)) / (std::sqrt(2 * M_PI) * 0.25), 1e-15);
    EXPECT_THROW(ComputeWavelengthSpectrum(two, 0, {}, grid), Error);
}

}  // namespace
}  // namespace quelvant
