/*
 * Checks how a computed spectrum is compared with a measured one. The measured points are
 * interpolated onto the energy grid, the two spectra are scored by cosine similarity, and an
 * energy shift is fitted to maximise that score. Measured spectra are made from state tables by
 * MeasuredInNm, sampled in nm from long to short wavelengths and converted to photon energies, so
 * the best match is known in advance. FitEnergyShift must return a shifted copy's shift to within
 * 1e-12. It must also equal BruteForceFit exactly, in both shift and similarity. BruteForceFit
 * scores every thousandth of an eV and keeps the lowest of equal shifts. SimilarityLine's fixed
 * formatting is checked last.
 */
#include "spectrum/Similarity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "common/Error.h"
#include "spectrum/EnergyTransform.h"
#include "spectrum/MeasuredEnergy.h"
#include "spectrum/SpectrumModel.h"
#include "support/StateTables.h"
#include "support/Texts.h"

namespace quelvant {
namespace {

using test::Contains;

constexpr double kSigma = 0.2;
constexpr double kLow = 1.5;
constexpr double kHigh = 6.0;
// 451 points from 1.5 to 6.0 eV give a grid step of 4.5 / 450 = 0.01 eV.
constexpr int kPoints = 451;

ExcitationTable TwoStates() {
    return test::StatesAtEnergies({{3.1, 0.5}, {4.2, 0.2}});
}

// Samples the table the way the energy plot does, with the given band shape and width, and returns
// only the samples.
std::vector<double> Sampled(const ExcitationTable& t, const BandShape& shape = {},
                            double sigma = kSigma) {
    PlotState plot;
    plot.Sigma = sigma;
    plot.Shape = shape;
    plot.EnergyLow = kLow;
    plot.EnergyHigh = kHigh;
    SampleSpectrum(plot, t, kPoints);
    return plot.SpectrumEv;
}

// The states' spectrum "measured" every 0.5 nm from 200 to 900 nm, longest wavelength first, as
// a spectrometer lists it.
MeasuredSpectrum MeasuredInNm(const ExcitationTable& t, double sigma = kSigma) {
    MeasuredSpectrum m;
    // 1401 points, 900 nm down to 200 nm. Each point sums the Gaussian band of every state at the
    // photon energy of that wavelength, weighted by f. The bands are always Gaussian, so the cases
    // below that compute with other shapes cannot match exactly.
    for (double nm = 900; nm >= 200; nm -= 0.5) {
        m.x.push_back(nm);
        double value = 0;
        for (int j = 1; j <= t.StateCount; ++j)
            value += GaussianProfile(sigma, PhotonEnergyEv(MeasuredXUnit::Nanometre, nm),
                                     t.EnergyEv[j]) *
                     t.OscStrength[j];
        m.y.push_back(value);
    }
    m.intensity = m.y;
    // Converts x from nm to eV; the similarity functions below work with these energies.
    SetPhotonEnergies(m, MeasuredXUnit::Nanometre);
    return m;
}

TEST(MeasuredOnEnergyGrid, InterpolatesLinearlyInEnergyInsideTheMeasuredRange) {
    MeasuredSpectrum m;
    m.x = {4, 1, 2};  // in any order
    m.y = m.intensity = {0, 10, 20};
    SetPhotonEnergies(m, MeasuredXUnit::ElectronVolt);
    // The measured energies 1 to 4 eV cover grid indices 2 to 8. At 2.5 eV, between 2 eV (20) and
    // 4 eV (0), the value is 20 − 20 × 0.25 = 15, so the points are ordered by energy before
    // interpolating.
    const MeasuredOnGrid on = MeasuredOnEnergyGrid(m, 0, 5, 11);  // 0, 0.5, ... 5 eV
    EXPECT_EQ(on.index, (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(on.value, (std::vector<double>{10, 15, 20, 15, 10, 5, 0}));
}

TEST(CosineSimilarity, IsTheNormalisedScalarProduct) {
    // Only grid indices 0 and 2 are measured, so the 99 at index 1 never enters the product.
    const MeasuredOnGrid m{{0, 2}, {2, 1}};
    EXPECT_DOUBLE_EQ(CosineSimilarity({1, 99, 2}, m), 0.8);  // (1,2).(2,1) / 5
    EXPECT_DOUBLE_EQ(CosineSimilarity({3, 99, 1.5}, m), 1);  // scale does not matter
    // A computed spectrum that is zero at every measured index has no direction and cannot be
    // scored.
    EXPECT_THROW(CosineSimilarity({0, 99, 0}, m), Error);
}

// Zero or infinite on either side: no number is made up, NaN least of all.
TEST(CosineSimilarity, OfZeroOrNonFiniteSpectraIsNotComputable) {
    const double inf = std::numeric_limits<double>::infinity();
    // Each case has a side that is all zero or contains an infinity or NaN. Each must throw an
    // Error naming it not computable instead of returning a value.
    const struct {
        std::vector<double> computed;
        MeasuredOnGrid measured;
    } cases[] = {
        {{0, 99, 0}, {{0, 2}, {2, 1}}},
        {{1, 99, 2}, {{0, 2}, {0, 0}}},
        {{1, 99, 2}, {{0, 2}, {inf, 1}}},
        {{inf, 99, 2}, {{0, 2}, {2, 1}}},
        {{1, 99, std::nan("")}, {{0, 2}, {2, 1}}},
    };
    for (const auto& c : cases) {
        try {
            const double s = CosineSimilarity(c.computed, c.measured);
            // Reaching this line means a score was made up.
            ADD_FAILURE() << "similarity " << s;
        } catch (const Error& e) {
            EXPECT_TRUE(Contains(e.what(), "not computable")) << e.what();
        }
    }
}

TEST(CosineSimilarity, OfASpectrumWithItselfIsOne) {
    const ExcitationTable t = TwoStates();
    // The measured copy is sampled in nm and interpolated, so its similarity with itself is only
    // near 1.
    EXPECT_NEAR(CosineSimilarity(Sampled(t), kLow, kHigh, MeasuredInNm(t)), 1, 1e-6);
    const ExcitationTable shifted = TransformedStates(t, EnergyTransform{0.3, 1});
    // A 0.3 eV shift pulls the two peaks apart enough to drop the similarity below 0.9.
    EXPECT_LT(CosineSimilarity(Sampled(t), kLow, kHigh, MeasuredInNm(shifted)), 0.9);
}

TEST(CosineSimilarity, NeedsTheRangesToOverlap) {
    MeasuredSpectrum m;
    m.x = {7, 8};
    m.y = m.intensity = {1, 1};
    SetPhotonEnergies(m, MeasuredXUnit::ElectronVolt);
    try {
        CosineSimilarity(Sampled(TwoStates()), kLow, kHigh, m);
        FAIL();
    } catch (const Error& e) {
        // The 7 to 8 eV measurement lies wholly above the 1.5 to 6 eV grid. The message gives both
        // ranges to three decimals so the user sees why nothing overlaps.
        EXPECT_TRUE(Contains(e.what(), "7.000 to 8.000 eV")) << e.what();
        EXPECT_TRUE(Contains(e.what(), "1.500 to 6.000 eV")) << e.what();
    }
}

TEST(FitEnergyShift, FindsTheShiftOfAShiftedCopy) {
    const ExcitationTable t = TwoStates();
    const std::vector<std::pair<double, const char*>> cases = {
        {0.3, "similarity 1.0000 at shift 0.300 eV"},
        {-0.45, "similarity 1.0000 at shift -0.450 eV"},
    };
    for (const auto& [shift, line] : cases) {
        SCOPED_TRACE(shift);
        const MeasuredSpectrum m = MeasuredInNm(TransformedStates(t, EnergyTransform{shift, 1}));
        // The arguments are the state table, a scale of 1, the band width, the default shape, the
        // grid ends and the grid's point count, then the measured spectrum.
        const ShiftFit fit = FitEnergyShift(t, 1, kSigma, {}, kLow, kHigh, kPoints, m);
        EXPECT_NEAR(fit.shift, shift, 1e-12);
        EXPECT_NEAR(fit.similarity, 1, 1e-6);
        EXPECT_EQ(SimilarityLine(fit.similarity, fit.shift), line);
        // The fitted S is the one the spectrum sampled at that shift has.
        EXPECT_EQ(fit.similarity,
                  CosineSimilarity(Sampled(TransformedStates(t, EnergyTransform{fit.shift, 1})),
                                   kLow, kHigh, m));
    }
}

// Every 0.001 eV step from -1 to +1 eV, each spectrum sampled as the plot samples it; of equal
// values the lowest shift.
ShiftFit BruteForceFit(const ExcitationTable& t, double scale, const BandShape& shape,
                       const MeasuredSpectrum& m, double sigma) {
    // −2 lies below every cosine, so the first step always replaces it. The strict comparison
    // below then keeps the lowest of equal shifts.
    ShiftFit best{0, -2};
    for (int step = -1000; step <= 1000; ++step) {
        // Dividing the step count, rather than adding 0.001 each time, keeps every shift the
        // nearest double to its thousandth.
        const double shift = step / 1000.0;
        const double s = CosineSimilarity(
            Sampled(TransformedStates(t, EnergyTransform{shift, scale}), shape, sigma), kLow, kHigh,
            m);
        if (s > best.similarity) best = {shift, s};
    }
    return best;
}

// 150 states 0.02 eV apart with f in a cycle of seven: their sum is smooth, so S has a broad,
// flat top over the shifts.
ExcitationTable ManyStates() {
    // Energies 2.52 to 5.5 eV; f is 0.01 × (i mod 7), so every seventh state is dark.
    ExcitationTable t = test::StatesAtEnergies({});
    t.StateCount = 150;
    ResizeExcitationTable(t, t.StateCount);
    for (int i = 1; i <= t.StateCount; ++i) {
        t.EnergyEv[static_cast<std::size_t>(i)] = 2.5 + 0.02 * i;
        t.OscStrength[static_cast<std::size_t>(i)] = 0.01 * (i % 7);
    }
    return t;
}

TEST(FitEnergyShift, EqualsTheScanOfEveryThousandthOfAnEv) {
    const ExcitationTable three = test::StatesAtEnergies({{2.9, 0.1}, {3.6, 0.4}, {4.4, 0.25}});
    struct Case {
        const char* name;
        ExcitationTable computed;
        double scale;
        BandShape shape;
        MeasuredSpectrum measured;
        double sigma = kSigma;
    };
    const MeasuredSpectrum shiftedCopy =
        MeasuredInNm(TransformedStates(TwoStates(), EnergyTransform{0.237, 1}));
    const std::vector<Case> cases = {
        {"shifted copy", TwoStates(), 1, {}, shiftedCopy},
        {"other states", TwoStates(), 1, {}, MeasuredInNm(three)},
        {"scaled states",
         three,
         0.97,
         {},
         MeasuredInNm(TransformedStates(TwoStates(), EnergyTransform{-0.61, 1}))},
        {"Lorentzian bands", three, 1, {BandProfile::Lorentzian, 0.5}, shiftedCopy},
        {"pseudo-Voigt bands",
         TwoStates(),
         1.02,
         {BandProfile::PseudoVoigt, 0.3},
         MeasuredInNm(three)},
        {"many states",
         ManyStates(),
         1,
         {},
         MeasuredInNm(TransformedStates(ManyStates(), EnergyTransform{0.237, 1}))},
        {"many states, Lorentzian bands",
         ManyStates(),
         0.98,
         {BandProfile::Lorentzian, 0.5},
         MeasuredInNm(TransformedStates(three, EnergyTransform{0.1, 1}))},
        // Bands narrower than the grid's step: S jumps from one thousandth of an eV to the next.
        // Each band matches at its own shift, the first a little better, between two hundredths
        // of an eV where the second's hundredth lies above its neighbours.
        {"narrow bands, two matches",
         test::StatesAtEnergies({{3.0, 1}, {4.0, 0.95}}),
         1,
         {},
         MeasuredInNm(test::StatesAtEnergies({{3.3055, 1}, {4.52, 0.95}}), 0.004),
         0.004},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShiftFit fit =
            FitEnergyShift(c.computed, c.scale, c.sigma, c.shape, kLow, kHigh, kPoints, c.measured);
        const ShiftFit scan = BruteForceFit(c.computed, c.scale, c.shape, c.measured, c.sigma);
        // Exact equality of both shift and similarity.
        EXPECT_EQ(fit.shift, scan.shift);
        EXPECT_EQ(fit.similarity, scan.similarity);
    }
}

TEST(SimilarityLine, ShowsFourAndThreeDecimalsWithAPeriod) {
    const std::vector<std::tuple<double, double, const char*>> cases = {
        {0.97314, 0, "similarity 0.9731 at shift 0.000 eV"},
        {0.12346, -0.25, "similarity 0.1235 at shift -0.250 eV"},
        {1, -0.0004, "similarity 1.0000 at shift 0.000 eV"},
        {-0.5, 1, "similarity -0.5000 at shift 1.000 eV"},
    };
    for (const auto& [s, shift, line] : cases) EXPECT_EQ(SimilarityLine(s, shift), line);
}

}  // namespace
}  // namespace quelvant
