#include "spectrum/MeasuredEnergy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Error.h"
#include "spectrum/SpectrumModel.h"
#include "spectrum/UnitConversion.h"
#include "support/TempFolder.h"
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
        EXPECT_DOUBLE_EQ(WavelengthNm(c.unit, c.x), c.nm);
    }
    // The two constants of the program agree: 500 nm and 20000 cm-1 are the same photon.
    EXPECT_NEAR(ev500, CmToEv(20000), 1e-6);
    EXPECT_NEAR(ev500, 2.4797, 1e-4);
}

TEST(MeasuredEnergy, LoadsDupInc1AsAUvVisSpectrum) {
    const MeasuredSpectrum s = LoadMeasuredSpectrum(QUELVANT_TEST_DATA "/experiment/dupinc1.jdx",
                                                    MeasuredXUnit::ElectronVolt);
    ASSERT_EQ(s.energyEv.size(), 440u);
    EXPECT_EQ(s.unit, MeasuredXUnit::Nanometre);  // the file's own unit wins
    EXPECT_EQ(s.energyEv.front(), PhotonEnergyOfWavelength(250));
    EXPECT_EQ(s.energyEv.back(), PhotonEnergyOfWavelength(469.5));
    EXPECT_NEAR(s.energyEv.front(), 4.959, 1e-3);
}

TEST(MeasuredEnergy, TakesTheGivenUnitWhenTheFileNamesNone) {
    test::TempFolder folder;
    const MeasuredSpectrum s =
        LoadMeasuredSpectrum(folder.write("s.txt", "2 0.5\n3 1\n"), MeasuredXUnitOption("eV"));
    EXPECT_EQ(s.unit, MeasuredXUnit::ElectronVolt);
    EXPECT_EQ(s.xUnit, "eV");
    EXPECT_EQ(s.energyEv, (std::vector<double>{2, 3}));
}

TEST(MeasuredEnergy, RefusesPointsWithoutPhotonEnergyAndUnknownOptions) {
    MeasuredSpectrum s;
    s.path = "s.csv";
    s.x = {400, 0};
    s.y = s.intensity = {1, 1};
    try {
        SetPhotonEnergies(s, MeasuredXUnit::Nanometre);
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(Contains(e.what(), "s.csv: point 2")) << e.what();
    }
    EXPECT_TRUE(s.energyEv.empty());  // nothing half-filled
    EXPECT_EQ(MeasuredXUnitOption("CM"), MeasuredXUnit::Wavenumber);
    EXPECT_EQ(MeasuredXUnitOption("nm"), MeasuredXUnit::Nanometre);
    EXPECT_THROW(MeasuredXUnitOption("hz"), Error);
}

}  // namespace
}  // namespace quelvant
