#include "spectrum/MolarAbsorptivity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "spectrum/SpectrumModel.h"
#include "spectrum/SpectrumSamples.h"
#include "spectrum/WavelengthPlot.h"
#include "support/StateTables.h"

namespace quelvant {
namespace {

// The published values the derived constants must reproduce, and the peak formula other tools
// use: epsilon_max = 2.174e8 f / FWHM (FWHM in cm-1).
constexpr double kPublishedK = 4.3190e-9;  // mol L^-1 cm^2
constexpr double kPublishedCmPerEv = 8065.544;
constexpr double kPeakFactor = 2.174e8;

double fwhmCm(double sigmaEv) {
    return 2 * std::sqrt(2 * std::log(2.0)) * sigmaEv * kPublishedCmPerEv;
}

TEST(MolarAbsorptivity, ConstantsDerivedFromCodataMatchThePublishedValues) {
    EXPECT_NEAR(kOscillatorStrengthPerAbsorptivity / kPublishedK, 1, 1e-5);
    EXPECT_NEAR(kWavenumberCmPerEv, kPublishedCmPerEv, 1e-3);
    EXPECT_NEAR(kAbsorptivityPerFPerEv, 28707, 0.5);
    EXPECT_EQ(MolarAbsorptivity(2.0), 2 * kAbsorptivityPerFPerEv);
}

struct Band {
    double energyEv;
    double f;
    double sigmaEv;
};

class OneStateBand : public ::testing::TestWithParam<Band> {};

TEST_P(OneStateBand, IntegralOverWavenumberGivesFAndPeakFollowsTheFwhmFormula) {
    const Band b = GetParam();
    // Trapezoid over +-8 sigma on a fine grid, wavenumber from the published conversion.
    const int n = 4001;
    const double low = b.energyEv - 8 * b.sigmaEv;
    const double high = b.energyEv + 8 * b.sigmaEv;
    double integral = 0;
    double previous = 0;
    for (int k = 0; k < n; ++k) {
        const double e = GridEnergy(low, high, k, n);
        const double epsilon = MolarAbsorptivity(b.f * GaussianProfile(b.sigmaEv, e, b.energyEv));
        if (k > 0)
            integral += (epsilon + previous) / 2 * (high - low) / (n - 1) * kPublishedCmPerEv;
        previous = epsilon;
    }
    EXPECT_NEAR(integral / (b.f / kPublishedK), 1, 1e-3);

    const double peak = MolarAbsorptivity(b.f * GaussianProfile(b.sigmaEv, b.energyEv, b.energyEv));
    EXPECT_NEAR(peak / (kPeakFactor * b.f / fwhmCm(b.sigmaEv)), 1, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Bands, OneStateBand,
                         ::testing::Values(Band{5.0, 0.5, 0.2}, Band{3.1, 1.2, 0.05},
                                           Band{7.5, 0.003, 0.4}));

// Against wavelength epsilon is read at the photon energy of each wavelength, not converted as a
// density: a state's peak on the wavelength grid is the same epsilon as on the energy grid.
TEST(MolarAbsorptivity, WavelengthSpectrumPeaksAtTheSameEpsilonAsTheEnergySpectrum) {
    const double sigma = 0.25;
    const double f = 0.8;
    ExcitationTable table = test::StatesAtWavelengths({{300.0, f}});
    table.EnergyEv[1] = PhotonEnergyOfWavelength(300);
    const WavelengthView view{200, 400, 0, 1, 201};  // 1 nm steps, 300 nm on the grid
    const WavelengthSpectrum nm = ComputeWavelengthSpectrum(table, sigma, {}, view.grid());
    const SpectrumSamples samples =
        WavelengthSpectrumSamples(table, sigma, {}, view.nmMin, view.nmMax, nm.SpectrumNm);
    const std::vector<double> epsilon = MolarAbsorptivities(samples.Total);
    double largest = 0;
    for (double e : epsilon) largest = std::max(largest, e);
    EXPECT_EQ(epsilon[100], largest);
    EXPECT_NEAR(largest / (kPeakFactor * f / fwhmCm(sigma)), 1, 1e-3);
}

}  // namespace
}  // namespace quelvant
