/*
 * Checks the CSV text of a state table and of a sampled ECD spectrum. Each has a fixed header line
 * and '\n' line ends. Numbers are written in their shortest round-trip form, and absent values,
 * such as unset rotatory strengths or NaN samples, are written as empty cells.
 */
#include "export/EcdCsv.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quelvant {
namespace {

// A cell is empty where the output prints nothing: no R in a gauge is not 0, and a label that
// holds a comma or quote stays one cell.
TEST(StatesCsv, LeavesCellsEmptyWhereTheOutputPrintsNothing) {
    // Energies come out as 4, 5 and 6, wavelengths as 100, 200 and 300, and f as 0.25 * i. The
    // wavenumbers 1e7/nm show the number format: 1e+05, 50000 and 33333.333333333336.
    ExcitationTable t;
    t.StateCount = 3;
    ResizeExcitationTable(t, 3);
    for (std::size_t i = 1; i <= 3; ++i) {
        t.EnergyEv[i] = 3.0 + static_cast<double>(i);
        t.WavelengthNm[i] = 100.0 * static_cast<double>(i);
        t.WavenumberCm[i] = 1e7 / t.WavelengthNm[i];
        t.OscStrength[i] = 0.25 * static_cast<double>(i);
    }
    // Only state 1 has a velocity R. State 2 has only a length R, and state 3 has neither. A
    // length R of 0.0 is written "0". The label with a quote is wrapped in quotes, with its inner
    // quote doubled.
    t.RotatoryVelocity[1] = -2.8262;
    t.RotatoryLength[1] = 0.0;
    t.RotatoryLength[2] = 1.5;
    t.StateLabel[1] = "Singlet-A";
    t.StateLabel[3] = "Singlet-A'\"";
    EXPECT_EQ(StatesCsvText(t),
              "state,energy_eV,wavelength_nm,wavenumber_cm-1,f,r_velocity,r_length,label\n"
              "1,4,100,1e+05,0.25,-2.8262,0,Singlet-A\n"
              "2,5,200,50000,0.5,,1.5,\n"
              "3,6,300,33333.333333333336,0.75,,,\"Singlet-A'\"\"\"\n");
}

// A NaN wavelength becomes an empty cell. The experiment column exists only once Experiment is
// set, and a NaN in it is also written empty.
TEST(EcdCsv, OneRowPerPointAndTheExperimentColumnOnlyWithOne) {
    EcdSamples samples;
    samples.EnergyEv = {4.0, 0.0};
    samples.WavelengthNm = {309.5, std::nan("")};
    samples.WavenumberCm = {32262.2, 0.0};
    samples.DeltaEpsilon = {-1.25, 0.0};
    EXPECT_EQ(EcdCsvText(samples),
              "energy_eV,wavelength_nm,wavenumber_cm-1,delta_epsilon_L_mol-1_cm-1\n"
              "4,309.5,32262.2,-1.25\n"
              "0,,0,0\n");
    samples.Experiment = {std::nan(""), 2.5};
    EXPECT_EQ(EcdCsvText(samples),
              "energy_eV,wavelength_nm,wavenumber_cm-1,delta_epsilon_L_mol-1_cm-1,experiment\n"
              "4,309.5,32262.2,-1.25,\n"
              "0,,0,0,2.5\n");
}

}  // namespace
}  // namespace quelvant
