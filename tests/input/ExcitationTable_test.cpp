/*
 * Checks that ConvertAndListStates derives each state's wavenumber and energy from its wavelength,
 * rounds both to six decimals and stores them back in the table. It also checks that the listing
 * has a header row plus one row per state, written with the given decimal separator, and that a
 * zero wavelength is refused. RoundTo6Decimals and ResizeExcitationTable are checked on their own.
 */
#include "input/ExcitationTable.h"

#include <gtest/gtest.h>

#include "common/Error.h"
#include "support/StateTables.h"

namespace quelvant {
namespace {

using test::StatesAtWavelengths;

TEST(ConvertAndListStates, ListsRoundedWavenumbersAndEnergies) {
    // Worked values: 300 nm gives 1e7 / 300 = 33333.333333 cm-1 and 1000 nm gives 10000. The
    // energies are about 1239.84 divided by the wavelength, so 300 nm gives 4.132811 eV.
    ExcitationTable t = StatesAtWavelengths({{300, 0.1}, {250, 0}, {1000, 0.5}, {354.24, 0.05}});
    const TextTable listing = ConvertAndListStates(t, '.');
    ASSERT_EQ(listing.size(), 5u);
    EXPECT_EQ(listing[0], (TextRow{"transition", "nm", "cm-1", "F (Osc.Str.)", "eV"}));
    EXPECT_EQ(listing[1], (TextRow{"S0 --> S1", "300", "33333.333333", "0.1", "4.132811"}));
    EXPECT_EQ(listing[2], (TextRow{"S0 --> S2", "250", "40000", "0", "4.959373"}));
    EXPECT_EQ(listing[3], (TextRow{"S0 --> S3", "1000", "10000", "0.5", "1.239843"}));
    EXPECT_EQ(listing[4], (TextRow{"S0 --> S4", "354.24", "28229.448961", "0.05", "3.500009"}));
    // The rounded values are written back into the table, so the table holds what the listing
    // shows.
    EXPECT_EQ(t.WavenumberCm[1], 33333.333333);
    EXPECT_EQ(t.EnergyEv[1], 4.132811);
}

TEST(ConvertAndListStates, WritesTheLocaleSeparator) {
    ExcitationTable t = StatesAtWavelengths({{354.24, 0.05}});
    const TextTable listing = ConvertAndListStates(t, ',');
    EXPECT_EQ(listing[1], (TextRow{"S0 --> S1", "354,24", "28229,448961", "0,05", "3,500009"}));
}

TEST(ConvertAndListStates, EmptyTableListsTheHeaderOnly) {
    ExcitationTable t;
    ResizeExcitationTable(t, 0);
    EXPECT_EQ(ConvertAndListStates(t, '.').size(), 1u);
    // Resizing to 0 still leaves ten entries. The arrays hold the requested count plus ten, as 20
    // giving 30 below also shows.
    EXPECT_EQ(t.WavelengthNm.size(), 10u);
}

TEST(ConvertAndListStates, RefusesAZeroWavelengthNamingTheState) {
    ExcitationTable t = StatesAtWavelengths({{300, 0.1}, {0, 0.2}});
    try {
        ConvertAndListStates(t, '.');
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("State 2"), std::string::npos);
    }
}

TEST(RoundTo6Decimals, HalfwayProductGoesToEven) {
    // 0.0000025 * 1e6 = 2.5 exactly in extended precision only if representable; use exact binary
    // halves instead: 0.5 / 1e6 steps.
    EXPECT_EQ(RoundTo6Decimals(2.5L / 1000000.0L), 0.000002);
    EXPECT_EQ(RoundTo6Decimals(3.5L / 1000000.0L), 0.000004);
    EXPECT_EQ(RoundTo6Decimals(1.2345675L), 1.234568);
}

TEST(ResizeExcitationTable, KeepsEntriesAndZeroesNewOnes) {
    ExcitationTable t = StatesAtWavelengths({{300, 0.1}});
    ResizeExcitationTable(t, 20);
    EXPECT_EQ(t.WavelengthNm.size(), 30u);
    EXPECT_EQ(t.WavelengthNm[1], 300);
    EXPECT_EQ(t.OscStrength[25], 0);
}

}  // namespace
}  // namespace quelvant
