/*
 * Tests that an energy transform, a scale and then a shift, moves each state's energy and the
 * wavenumber and wavelength derived from it while leaving oscillator strengths and the source
 * table as they were. The default transform must be an exact identity, checked bit for bit on the
 * state arrays and on a sampled spectrum. A transform that pushes any state to zero or below must
 * throw an Error that names the field and the state.
 */
#include "spectrum/EnergyTransform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/UnitConversion.h"
#include "spectrum/SpectrumModel.h"
#include "support/StateTables.h"
#include "support/Texts.h"

namespace quelvant {
namespace {

// Three states given by wavelength and f; ConvertAndListStates fills the energy and wavenumber
// arrays with '.' as the decimal separator, so every unit is set before a transform touches it.
ExcitationTable ListedStates() {
    ExcitationTable t = test::StatesAtWavelengths({{412.37, 0.8123}, {301.9, 0.05}, {250.01, 0}});
    ConvertAndListStates(t, '.');
    return t;
}

// Compares bit patterns, not values, so a last-place rounding or a zero whose sign has changed
// fails.
bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

TEST(EnergyTransform, TheIdentityChangesNoBit) {
    const ExcitationTable t = ListedStates();
    const ExcitationTable same = TransformedStates(t, EnergyTransform{});
    EXPECT_TRUE(IsIdentity(EnergyTransform{}));
    EXPECT_EQ(same.StateCount, t.StateCount);
    EXPECT_TRUE(SameBits(same.EnergyEv, t.EnergyEv));
    EXPECT_TRUE(SameBits(same.WavelengthNm, t.WavelengthNm));
    EXPECT_TRUE(SameBits(same.WavenumberCm, t.WavenumberCm));
    EXPECT_TRUE(SameBits(same.OscStrength, t.OscStrength));

    // Two plots with the same settings, one per table, so that the identity is checked on the
    // sampled spectrum too and not only on the state arrays.
    PlotState a, b;
    a.Sigma = b.Sigma = 0.3;
    a.EnergyLow = b.EnergyLow = 1.2;
    a.EnergyHigh = b.EnergyHigh = 6.5;
    SampleSpectrum(a, t, 500);
    SampleSpectrum(b, same, 500);
    EXPECT_TRUE(SameBits(a.SpectrumEv, b.SpectrumEv));
}

TEST(EnergyTransform, MovesEveryStateAndItsWavelength) {
    const ExcitationTable t = ListedStates();
    for (const EnergyTransform tr :
         {EnergyTransform{0.3, 1}, EnergyTransform{0, 0.95}, EnergyTransform{-0.25, 1.1}}) {
        SCOPED_TRACE(std::to_string(tr.shift) + " " + std::to_string(tr.scale));
        EXPECT_FALSE(IsIdentity(tr));
        const ExcitationTable moved = TransformedStates(t, tr);
        ASSERT_EQ(moved.StateCount, 3);
        for (int i = 1; i <= 3; ++i) {
            // Scale first, then shift: with {-0.25, 1.1} a state at 3 eV goes to 1.1 * 3 - 0.25 =
            // 3.05 eV.
            const double e = tr.scale * t.EnergyEv[i] + tr.shift;
            EXPECT_EQ(moved.EnergyEv[i], e);
            EXPECT_EQ(moved.WavenumberCm[i], EvToCm(e));
            EXPECT_EQ(moved.WavelengthNm[i], CmToNm(EvToCm(e)));
            EXPECT_EQ(moved.OscStrength[i], t.OscStrength[i]);
        }
    }
    EXPECT_EQ(t.EnergyEv, ListedStates().EnergyEv);  // the calculation's own values stay
}

TEST(EnergyTransform, AStateMovedToZeroOrBelowIsAnError) {
    try {
        // State 1 at 412.37 nm lies near 3.0 eV, so a shift of -3.5 eV takes it below zero, while
        // the others stay positive; the message must quote the field label and name state 1.
        TransformedStates(ListedStates(), EnergyTransform{-3.5, 1});
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(test::Contains(e.what(), "\"Energy shift (eV)\"")) << e.what();
        EXPECT_TRUE(test::Contains(e.what(), "state 1")) << e.what();
    }
}

}  // namespace
}  // namespace quelvant
