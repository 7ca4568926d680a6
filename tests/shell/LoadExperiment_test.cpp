/*
 * Tests loading a measured spectrum into Session::Experiment. A .jdx file's own x unit overrides
 * the one asked for, and its wavelengths become photon energies. A plain two-column text file
 * takes the given unit. MeasuredXUnitOption accepts the three unit keywords in any case and throws
 * Error for any other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Error.h"
#include "shell/BatchExperiment.h"
#include "shell/ExperimentCommands.h"
#include "spectrum/SpectrumModel.h"
#include "support/TempFolder.h"

namespace quelvant {
namespace {

TEST(LoadExperiment, LoadsDupInc1AsAUvVisSpectrum) {
    Session session;
    LoadExperiment(session, QUELVANT_TEST_DATA "/experiment/dupinc1.jdx",
                   MeasuredXUnit::ElectronVolt);
    const MeasuredSpectrum& s = *session.Experiment;
    ASSERT_EQ(s.energyEv.size(), 440u);
    EXPECT_EQ(s.unit, MeasuredXUnit::Nanometre);  // the file's own unit wins
    // Energies are compared exactly with PhotonEnergyOfWavelength, so that function does the
    // conversion; 250 nm is about 4.959 eV.
    EXPECT_EQ(s.energyEv.front(), PhotonEnergyOfWavelength(250));
    EXPECT_EQ(s.energyEv.back(), PhotonEnergyOfWavelength(469.5));
    EXPECT_NEAR(s.energyEv.front(), 4.959, 1e-3);
}

TEST(LoadExperiment, TakesTheGivenUnitWhenTheFileNamesNone) {
    test::TempFolder folder;
    Session session;
    // "eV" is turned into the unit by MeasuredXUnitOption, and the file's x values are kept as
    // energies unchanged.
    LoadExperiment(session, folder.write("s.txt", "2 0.5\n3 1\n"), MeasuredXUnitOption("eV"));
    const MeasuredSpectrum& s = *session.Experiment;
    EXPECT_EQ(s.unit, MeasuredXUnit::ElectronVolt);
    EXPECT_EQ(s.xUnit, "eV");
    EXPECT_EQ(s.energyEv, (std::vector<double>{2, 3}));
}

TEST(MeasuredXUnitOption, KnowsTheThreeUnitsInAnyCase) {
    EXPECT_EQ(MeasuredXUnitOption("CM"), MeasuredXUnit::Wavenumber);
    EXPECT_EQ(MeasuredXUnitOption("nm"), MeasuredXUnit::Nanometre);
    EXPECT_EQ(MeasuredXUnitOption("eV"), MeasuredXUnit::ElectronVolt);
    EXPECT_THROW(MeasuredXUnitOption("hz"), Error);
}

}  // namespace
}  // namespace quelvant
