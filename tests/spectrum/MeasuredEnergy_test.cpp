/*
 * These tests check that a measured x value in each optical unit gives the same photon energy and
 * wavelength as the program's own unit helpers. They also check that SetPhotonEnergies refuses
 * points with no finite photon energy. The error names the file and the one-based point, and the
 * source line when line starts are known. After a refusal energyEv is left empty.
 */
#include "spectrum/MeasuredEnergy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Error.h"
#include "common/UnitConversion.h"
#include "spectrum/SpectrumModel.h"
#include "support/Texts.h"

namespace quelvant {
namespace {

using test::Contains;

TEST(MeasuredEnergy, ConvertsEveryOpticalUnitAsTheProgramDoes) {
    struct Case {
        MeasuredXUnit unit;
        double x;
        double energy;
        double nm;
    };
    // Nanometre and micrometre cases expect this exact value, so both units must reach energy
    // through the same wavelength conversion.
    const double ev500 = PhotonEnergyOfWavelength(500);
    const std::vector<Case> cases = {
        {MeasuredXUnit::Nanometre, 500, ev500, 500},
        {MeasuredXUnit::Micrometre, 0.5, ev500, 500},
        {MeasuredXUnit::Wavenumber, 20000, CmToEv(20000), 500},
        {MeasuredXUnit::ElectronVolt, 2.5, 2.5, CmToNm(EvToCm(2.5))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(XUnitName(c.unit)));
        EXPECT_EQ(PhotonEnergyEv(c.unit, c.x), c.energy);
        // Wavelength is compared within a few ulps, since the wavenumber and eV cases pass through
        // two conversions.
        EXPECT_DOUBLE_EQ(WavelengthNm(c.unit, c.x), c.nm);
    }
    // The two constants of the program agree: 500 nm and 20000 cm-1 are the same photon.
    EXPECT_NEAR(ev500, CmToEv(20000), 1e-6);
    EXPECT_NEAR(ev500, 2.4797, 1e-4);
}

TEST(MeasuredEnergy, RefusesPointsWithoutPhotonEnergy) {
    MeasuredSpectrum s;
    s.path = "s.csv";
    // An x of 0 nm has no photon energy; the message counts points from 1, so index 1 is reported
    // as point 2.
    s.x = {400, 0};
    s.y = s.intensity = {1, 1};
    try {
        SetPhotonEnergies(s, MeasuredXUnit::Nanometre);
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(Contains(e.what(), "s.csv: point 2")) << e.what();
    }
    EXPECT_TRUE(s.energyEv.empty());  // nothing half-filled
    // A wavelength so small that its photon energy is not finite, cited by its line.
    s.x = {400, 1e-320};
    s.lineStarts = {{0, 4}, {1, 5}};
    try {
        SetPhotonEnergies(s, MeasuredXUnit::Nanometre);
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(Contains(e.what(), "s.csv, line 5: point 2 lies at x = 1e-320 nm")) << e.what();
    }
}

}  // namespace
}  // namespace quelvant
