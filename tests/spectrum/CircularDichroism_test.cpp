#include "spectrum/CircularDichroism.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/Error.h"
#include "common/PhysicalConstants.h"
#include "spectrum/EcdFigure.h"
#include "spectrum/EcdSamples.h"
#include "spectrum/EnergyTransform.h"
#include "spectrum/MeasuredEnergy.h"
#include "spectrum/Similarity.h"
#include "spectrum/SpectrumModel.h"
#include "support/StateTables.h"
#include "support/Texts.h"

namespace quelvant {
namespace {

using test::Contains;

// States at the given energies with the given R in both gauges (f 0).
ExcitationTable ChiralStates(std::initializer_list<std::pair<double, double>> evAndR) {
    ExcitationTable t = test::StatesAtEnergies({});
    t.StateCount = static_cast<int>(evAndR.size());
    ResizeExcitationTable(t, t.StateCount);
    int i = 0;
    for (const auto& [ev, r] : evAndR) {
        ++i;
        t.EnergyEv[static_cast<std::size_t>(i)] = ev;
        t.RotatoryVelocity[static_cast<std::size_t>(i)] = r;
        t.RotatoryLength[static_cast<std::size_t>(i)] = r;
    }
    return t;
}

TEST(RotatoryStrengthConstant, IsTheCgsFactorOfStephensAndHarada) {
    EXPECT_NEAR(kRotatoryStrengthPerDeltaEpsilonCgs, 2.29648e-39, 0.00001e-39);
    EXPECT_NEAR(kRotatoryStrengthPerDeltaEpsilon, 22.9648, 0.0001);
}

// State 2 of the chiral Gaussian 16 log in the length gauge, with a band of 0.3 eV FWHM in each
// profile the absorption spectrum offers: E R / K times the band's height at its centre,
// 1 / (s sqrt(2 pi)) for the Gaussian, 1 / (pi gamma) with gamma = FWHM / 2 for the Lorentzian.
TEST(DeltaEpsilon, WorkedValueAtTheBandCentreForEachProfile) {
    const ExcitationTable t = ChiralStates({{4.4823, -2.8828}});
    const double sigma = 0.3 / (2 * std::sqrt(2 * std::log(2.0)));
    const EcdStrengths strengths = ChooseRotatoryStrengths(t, Gauge::Length, "one.log");
    const struct {
        BandShape shape;
        double expected;
    } cases[] = {
        {{BandProfile::Gaussian, 0.5}, -1.7620},
        {{BandProfile::Lorentzian, 0.5}, -1.1940},
        {{BandProfile::PseudoVoigt, 0.5}, -1.4780},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(BandProfileName(c.shape.Profile));
        GaussianBands sums;
        DeltaEpsilonSums(t, strengths, sigma, c.shape, {4.4823}, false, sums);
        EXPECT_NEAR(sums.Total[0], c.expected, 0.0005);
    }
}

// Two states, worked by hand: at E the sum of E_i R_i exp(-(E - E_i)^2 / 2 s^2) /
// (s sqrt(2 pi) K) with s = 0.2 eV, K = 22.96483; 1 / (0.2 sqrt(2 pi)) = 1.994711.
TEST(DeltaEpsilon, TwoStatesByHand) {
    const ExcitationTable t = ChiralStates({{3.0, 10.0}, {4.0, -20.0}});
    const EcdStrengths strengths = ChooseRotatoryStrengths(t, Gauge::Velocity, "two.log");
    GaussianBands sums;
    DeltaEpsilonSums(t, strengths, 0.2, {}, {3.0, 3.5, 4.0}, false, sums);
    // 3.0 eV: 30 * 1.994711 / K + (-80) * 1.994711 * exp(-12.5) / K
    EXPECT_NEAR(sums.Total[0], 2.605757, 1e-5);
    // 3.5 eV: both bands at exp(-3.125) = 0.0439369: (30 - 80) * 1.994711 * 0.0439369 / K
    EXPECT_NEAR(sums.Total[1], -0.190817, 1e-5);
    // 4.0 eV: -80 * 1.994711 / K + 30 * 1.994711 * exp(-12.5) / K
    EXPECT_NEAR(sums.Total[2], -6.948743, 1e-5);
}

TEST(ChooseRotatoryStrengths, FallsBackToTheOnlyGaugePrintedAndNamesStatesWithout) {
    ExcitationTable t = ChiralStates({{3.0, 1.0}, {4.0, 2.0}, {5.0, 3.0}});
    for (auto& r : t.RotatoryVelocity) r.reset();
    t.RotatoryLength[2].reset();
    const EcdStrengths s = ChooseRotatoryStrengths(t, Gauge::Velocity, "orca4.out");
    EXPECT_EQ(s.Used, Gauge::Length);
    EXPECT_EQ(s.R, (std::vector<double>{0, 1.0, 0, 3.0}));
    EXPECT_EQ(s.Missing, std::vector<int>{2});
    const std::vector<std::string> notes = EcdStrengthNotes(s);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_TRUE(Contains(notes[0], "length gauge only")) << notes[0];
    EXPECT_TRUE(Contains(notes[1], "State(s) 2 have no rotatory strength")) << notes[1];

    for (auto& r : t.RotatoryLength) r.reset();
    try {
        ChooseRotatoryStrengths(t, Gauge::Length, "plain.log");
        FAIL() << "a table without R has no ECD spectrum";
    } catch (const Error& e) {
        EXPECT_TRUE(Contains(e.what(), "plain.log holds no rotatory strengths")) << e.what();
    }
}

constexpr double kSigma = 0.2;
constexpr double kLow = 2.0;
constexpr double kHigh = 6.0;
constexpr int kPoints = 401;

// The ECD of the states "measured" every 0.5 nm, as a spectrometer lists it, in millidegrees
// (any factor: only the shape and sign count).
MeasuredSpectrum MeasuredEcd(const ExcitationTable& t, double factor) {
    const EcdStrengths s = ChooseRotatoryStrengths(t, Gauge::Velocity, "measured");
    MeasuredSpectrum m;
    for (double nm = 700; nm >= 200; nm -= 0.5) m.x.push_back(nm);
    std::vector<double> energies;
    for (double nm : m.x) energies.push_back(PhotonEnergyEv(MeasuredXUnit::Nanometre, nm));
    GaussianBands sums;
    DeltaEpsilonSums(t, s, kSigma, {}, energies, false, sums);
    for (double v : sums.Total) m.y.push_back(v * factor);
    m.intensity = m.y;
    SetPhotonEnergies(m, MeasuredXUnit::Nanometre);
    return m;
}

// A spectrum and its mirror image: the fit finds the shift either way and S says which
// enantiomer matches.
TEST(SignedSimilarity, TellsTheConfigurationFromItsMirrorImage) {
    const ExcitationTable t = ChiralStates({{3.4, 12.0}, {4.3, -30.0}, {5.1, 8.0}});
    std::vector<double> perEv(4);
    for (std::size_t i = 1; i < 4; ++i)
        perEv[i] = *t.RotatoryVelocity[i] / kRotatoryStrengthPerDeltaEpsilon;
    for (const double sign : {1.0, -1.0}) {
        SCOPED_TRACE(sign);
        const MeasuredSpectrum m =
            MeasuredEcd(TransformedStates(t, EnergyTransform{0.15, 1}), 40 * sign);
        const ShiftFit fit = FitSignedEnergyShift(t, perEv, 1, kSigma, {}, kLow, kHigh, kPoints, m);
        EXPECT_NEAR(fit.shift, 0.15, 1e-12);
        EXPECT_NEAR(fit.similarity, sign, 1e-6);
        EXPECT_EQ(SignedSimilarityLine(fit.similarity, fit.shift),
                  sign > 0 ? "ecd similarity 1.0000 at shift 0.150 eV: the computed "
                             "configuration matches"
                           : "ecd similarity -1.0000 at shift 0.150 eV: the mirror image matches");
    }
}

// Every 0.001 eV step from -1 to +1 eV, the ECD sampled as its window samples it: the largest
// |S|, of equal ones the lowest shift.
ShiftFit BruteForceEcdFit(const ExcitationTable& t, double scale, const BandShape& shape,
                          const MeasuredSpectrum& m) {
    const EcdStrengths strengths = ChooseRotatoryStrengths(t, Gauge::Velocity, "computed");
    ShiftFit best{0, 0};
    for (int step = -1000; step <= 1000; ++step) {
        const double shift = step / 1000.0;
        const EcdSamples samples =
            EcdEnergySamples(TransformedStates(t, EnergyTransform{shift, scale}), strengths, kSigma,
                             shape, kLow, kHigh, kPoints);
        const double s = CosineSimilarity(samples.DeltaEpsilon, kLow, kHigh, m);
        if (std::fabs(s) > std::fabs(best.similarity)) best = {shift, s};
    }
    return best;
}

TEST(SignedSimilarity, FitEqualsTheScanOfEveryThousandthOfAnEv) {
    const ExcitationTable three = ChiralStates({{3.4, 12.0}, {4.3, -30.0}, {5.1, 8.0}});
    const ExcitationTable other = ChiralStates({{2.8, -5.0}, {3.9, 20.0}, {4.1, -18.0}});
    const struct {
        const char* name;
        double scale;
        BandShape shape;
        MeasuredSpectrum measured;
    } cases[] = {
        {"mirror image, shifted",
         1,
         {},
         MeasuredEcd(TransformedStates(three, EnergyTransform{0.237, 1}), -40)},
        {"other states, scaled", 0.97, {}, MeasuredEcd(other, 3)},
        {"Lorentzian bands", 1, {BandProfile::Lorentzian, 0.5}, MeasuredEcd(other, -1)},
        {"pseudo-Voigt bands",
         1.02,
         {BandProfile::PseudoVoigt, 0.3},
         MeasuredEcd(TransformedStates(three, EnergyTransform{-0.4, 1}), 1)},
    };
    const EcdStrengths strengths = ChooseRotatoryStrengths(three, Gauge::Velocity, "computed");
    std::vector<double> perEv(strengths.R.size());
    for (std::size_t i = 0; i < perEv.size(); ++i)
        perEv[i] = strengths.R[i] / kRotatoryStrengthPerDeltaEpsilon;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ShiftFit fit = FitSignedEnergyShift(three, perEv, c.scale, kSigma, c.shape, kLow,
                                                  kHigh, kPoints, c.measured);
        const ShiftFit scan = BruteForceEcdFit(three, c.scale, c.shape, c.measured);
        EXPECT_EQ(fit.shift, scan.shift);
        EXPECT_EQ(fit.similarity, scan.similarity);
    }
}

TEST(EcdExperiment, ScalesTheLargestMagnitudeAndKeepsTheSign) {
    const ExcitationTable t = ChiralStates({{3.0, 10.0}, {4.0, -20.0}});
    EcdSamples samples = EcdEnergySamples(t, ChooseRotatoryStrengths(t, Gauge::Velocity, "t"),
                                          kSigma, {}, kLow, kHigh, kPoints);
    AddEcdExperiment(samples, MeasuredEcd(t, -250));
    double largestComputed = 0, largestMeasured = 0;
    for (std::size_t j = 0; j < samples.DeltaEpsilon.size(); ++j) {
        largestComputed = std::max(largestComputed, std::fabs(samples.DeltaEpsilon[j]));
        if (std::isfinite(samples.Experiment[j])) {
            largestMeasured = std::max(largestMeasured, std::fabs(samples.Experiment[j]));
            // The mirror image of the computed curve, at the computed scale.
            EXPECT_NEAR(samples.Experiment[j], -samples.DeltaEpsilon[j], 1e-3) << j;
        }
    }
    EXPECT_NEAR(largestMeasured, largestComputed, 1e-12);
    EXPECT_NEAR(samples.ExperimentScale, 1.0 / 250, 1e-5);

    // Drawn as the figures draw a measured spectrum, and named with its factor.
    const Figure figure = DescribeEcdFigure(samples, EcdAxis::Energy, kHigh, kLow, {});
    ASSERT_TRUE(figure.Experiment.has_value());
    EXPECT_TRUE(figure.Experiment->Dashed);
    ASSERT_EQ(figure.Legend.size(), 2u);
    EXPECT_EQ(figure.Legend[0].Text, "calculated");
    EXPECT_EQ(figure.Legend[1].Text,
              "experiment (scaled \xC3\x97"
              "0.004)");
}

}  // namespace
}  // namespace quelvant
