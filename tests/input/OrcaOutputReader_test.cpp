/*
 * Tests the ORCA output reader against two real TD-DFT outputs in the ORCA 5 and ORCA 6 table
 * layouts, and against small made-up texts. It checks the rows of the absorption table (line,
 * wavenumber, 1e7/wavenumber as wavelength, oscillator strength, multiplicity, label) and the eV
 * energy. It checks how STATE blocks of orbital contributions are matched to rows by wavenumber,
 * and the choice of the last table when a file holds several. It checks the refusal messages for
 * truncated or unreadable outputs, and that reading bytes in memory matches reading the file.
 * OrcaOrbitalToken and OrcaHomo are checked too.
 */
#include "input/OrcaOutputReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/Error.h"
#include "support/FileBytes.h"
#include "support/Texts.h"

namespace quelvant {
namespace {

// QUELVANT_TEST_DATA is a macro the build has to define; it gives the folder of test outputs.
const std::string kOrca5 = std::string(QUELVANT_TEST_DATA) + "/orca/dvb_td_orca5.out";
const std::string kOrca6 = std::string(QUELVANT_TEST_DATA) + "/orca/dvb_td_orca6.out";

// One printed row: cm is the wavenumber the reader must return exactly, and nm is ORCA's rounded
// wavelength, only compared within 0.05.
struct Row {
    double cm, nm, f;
    int multiplicity;
    const char* label;
};

// The three line numbers are 1-based lines in the file: the table title, the first row and the
// last row. With ten rows, endLine is startLine + 9.
struct ListingCase {
    const std::string* path;
    long titleLine, startLine, endLine;
    std::vector<Row> rows;
};

// The electric-dipole tables of both outputs as printed. The older layout marks the triplets
// "spin forbidden" and lists them after the singlets; ORCA 6 sorts all ten by energy.
const ListingCase kListings[] = {
    {&kOrca5,
     3918,
     3923,
     3932,
     {{43166.7, 231.7, 0.005267213, 1, "1"},
      {46230.3, 216.3, 1.171011871, 1, "2"},
      {50213.6, 199.1, 0, 1, "3"},
      {57425.9, 174.1, 0.218288556, 1, "4"},
      {59816.0, 167.2, 0.000000005, 1, "5"},
      {25241.0, 396.2, 0, 3, "6"},
      {34188.6, 292.5, 0, 3, "7"},
      {37964.3, 263.4, 0, 3, "8"},
      {39976.0, 250.2, 0, 3, "9"},
      {42732.3, 234.0, 0, 3, "10"}}},
    {&kOrca6,
     3206,
     3211,
     3220,
     {{25239.3, 396.2, 0, 3, "1-3Bu"},
      {34185.7, 292.5, 0, 3, "2-3Ag"},
      {37962.8, 263.4, 0, 3, "3-3Bu"},
      {39976.1, 250.1, 0, 3, "4-3Bu"},
      {42732.3, 234.0, 0, 3, "5-3Bu"},
      {43168.0, 231.7, 0.005038390, 1, "1-1Bu"},
      {46226.2, 216.3, 1.170940055, 1, "2-1Bu"},
      {50206.1, 199.2, 0, 1, "3-1Ag"},
      {57417.3, 174.2, 0.218077849, 1, "4-1Bu"},
      {59807.6, 167.2, 0.000000006, 1, "5-1Ag"}}},
};

TEST(OrcaOutputReaderTest, ListsEveryStateOfTheTableFromItsWavenumber) {
    for (const ListingCase& c : kListings) {
        SCOPED_TRACE(*c.path);
        const OrcaOutput out = ReadOrcaOutput(*c.path);
        EXPECT_EQ(out.TableCount, 1);
        EXPECT_EQ(out.TableTitleLine, c.titleLine);
        EXPECT_EQ(out.TableStartLine, c.startLine);
        EXPECT_EQ(out.TableEndLine, c.endLine);
        EXPECT_FALSE(out.Unrestricted);
        EXPECT_FALSE(out.CoefficientsFromWeights);
        // These two messages are the only ones for a file with a single complete table.
        EXPECT_EQ(out.Messages,
                  (std::vector<std::string>{
                      "The starting line of excitations detected! Starting from Line #" +
                          std::to_string(c.startLine),
                      "The ending line of excitations detected! Ending at Line #" +
                          std::to_string(c.endLine)}));
        ASSERT_EQ(out.States.size(), c.rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const OrcaState& s = out.States[i];
            const Row& r = c.rows[i];
            SCOPED_TRACE(i);
            // Rows are read one per line, so row i sits at startLine + i.
            EXPECT_EQ(s.Line, c.startLine + static_cast<long>(i));
            EXPECT_EQ(s.WavenumberCm, r.cm);
            // The wavelength is derived from the wavenumber, not read: 1e7 / 43166.7 = 231.66 nm,
            // within 0.05 of the printed 231.7.
            EXPECT_EQ(s.WavelengthNm, 1e7 / r.cm);
            EXPECT_NEAR(s.WavelengthNm, r.nm, 0.05);  // agrees with ORCA's own column
            EXPECT_EQ(s.OscStrength, r.f);
            EXPECT_EQ(s.Multiplicity, r.multiplicity);
            EXPECT_EQ(s.Label, r.label);
        }
    }
}

TEST(OrcaOutputReaderTest, EnergyFollowsTheWavenumberAsTheListingConvertsIt) {
    // ORCA 6 prints the energy in eV too; ours, from the wavenumber of one decimal and with our
    // constants, agrees with it to the rounding of that wavenumber (6e-6 eV) and the few parts
    // per million by which the constants differ.
    const double printedEv[] = {3.129277, 4.238487, 4.706791, 4.956410, 5.298129,
                                5.352154, 5.731321, 6.224766, 7.118836, 7.415191};
    const OrcaOutput out = ReadOrcaOutput(kOrca6);
    ASSERT_EQ(out.States.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_NEAR(out.States[i].EnergyEv, printedEv[i], 2e-5) << i;
        // EnergyEv is kept rounded to six decimals, so multiplying by 1e6 and rounding gives back
        // the same value.
        EXPECT_EQ(out.States[i].EnergyEv, std::round(out.States[i].EnergyEv * 1e6) / 1e6) << i;
    }
    // 25239.3 cm-1 x 1.98644881010464e-23 J cm / 1.60217733e-19 J/eV = 3.1292776719... eV
    EXPECT_EQ(out.States[0].EnergyEv, 3.129278);
}

// count is the expected number of contributions in the matched block. index is 0-based within
// them, while state is 1-based in the table.
struct ContributionCase {
    const std::string* path;
    std::size_t state;  // 1-based position in the table
    long blockLine;
    std::size_t count;
    std::size_t index;  // the contribution checked
    OrcaContribution expected;
};

// Singlets and triplets of both layouts: the older one numbers the triplet blocks 1 to 5 again,
// ORCA 6 numbers them 6 to 10 and puts them first in its table.
const ContributionCase kContributions[] = {
    {&kOrca5, 2, 3762, 3, 2, {34, 'a', 35, 'a', "->", 0.934117, -0.96649752, true, 3765}},
    {&kOrca5, 4, 3773, 4, 0, {31, 'a', 36, 'a', "->", 0.110097, -0.33180809, true, 3774}},
    {&kOrca5, 6, 3867, 4, 0, {31, 'a', 38, 'a', "->", 0.016509, -0.12848717, true, 3868}},
    {&kOrca5, 9, 3888, 7, 6, {34, 'a', 38, 'a', "->", 0.051157, -0.22618019, true, 3895}},
    {&kOrca6, 1, 3165, 4, 0, {31, 'a', 38, 'a', "->", 0.016508, -0.12848466, true, 3166}},
    {&kOrca6, 6, 3080, 2, 0, {33, 'a', 35, 'a', "->", 0.562531, 0.75002079, true, 3081}},
    {&kOrca6, 10, 3099, 2, 1, {33, 'a', 37, 'a', "->", 0.351054, -0.59249837, true, 3101}},
};

TEST(OrcaOutputReaderTest, MatchesSingletAndTripletBlocksToTheTableByWavenumber) {
    for (const ContributionCase& c : kContributions) {
        SCOPED_TRACE(*c.path + " state " + std::to_string(c.state));
        const OrcaOutput out = ReadOrcaOutput(*c.path);
        // at() turns the 1-based state into an index and throws instead of reading past the end if
        // the table is short.
        const OrcaState& s = out.States.at(c.state - 1);
        EXPECT_EQ(s.BlockLine, c.blockLine);
        ASSERT_EQ(s.Contributions.size(), c.count);
        const OrcaContribution& got = s.Contributions[c.index];
        const OrcaContribution& want = c.expected;
        EXPECT_EQ(got.FromOrbital, want.FromOrbital);
        EXPECT_EQ(got.FromSpin, want.FromSpin);
        EXPECT_EQ(got.ToOrbital, want.ToOrbital);
        EXPECT_EQ(got.ToSpin, want.ToSpin);
        EXPECT_EQ(got.Arrow, want.Arrow);
        EXPECT_EQ(got.Weight, want.Weight);
        EXPECT_EQ(got.Coefficient, want.Coefficient);
        EXPECT_TRUE(got.CoefficientPrinted);
        EXPECT_EQ(got.Line, want.Line);
    }
    // In both corpus files every state finds a block, and OrcaHomo gives 34, matching
    // contributions that run from orbitals up to 34 into orbitals from 35.
    for (const std::string* path : {&kOrca5, &kOrca6}) {
        const OrcaOutput out = ReadOrcaOutput(*path);
        for (const OrcaState& s : out.States) EXPECT_NE(s.BlockLine, 0) << s.Label;
        EXPECT_EQ(OrcaHomo(out), 34) << *path;
    }
}

// The Messages compare equal although the two calls get different names, so these messages do not
// include the file name.
TEST(OrcaOutputReaderTest, ReadsBytesInMemoryAsItReadsTheFile) {
    const std::string bytes = test::ReadBytes(kOrca6);
    const OrcaOutput fromFile = ReadOrcaOutput(kOrca6);
    const OrcaOutput fromBytes = ReadOrcaOutputBytes(bytes, "dvb.out");
    ASSERT_EQ(fromBytes.States.size(), fromFile.States.size());
    for (std::size_t i = 0; i < fromFile.States.size(); ++i) {
        EXPECT_EQ(fromBytes.States[i].WavenumberCm, fromFile.States[i].WavenumberCm);
        EXPECT_EQ(fromBytes.States[i].Contributions.size(),
                  fromFile.States[i].Contributions.size());
    }
    EXPECT_EQ(fromBytes.Messages, fromFile.Messages);
}

// A corpus output cut short: before its table, inside its rows, and in the middle of its title
// block. Each is refused with the name given and what is missing.
TEST(OrcaOutputReaderTest, RefusesAnOutputThatStopsBeforeOrInsideItsTable) {
    const std::string bytes = test::ReadBytes(kOrca5);
    // Keeps the bytes before the first occurrence of the text, which simulates a run that stopped
    // just before printing it.
    const auto cutBefore = [&](const std::string& text) {
        return bytes.substr(0, bytes.find(text));
    };
    const struct {
        std::string bytes;
        std::string message;
    } cases[] = {
        {cutBefore("         ABSORPTION SPECTRUM VIA TRANSITION ELECTRIC"),
         "The file cut.out is an ORCA output without an absorption spectrum (no \"ABSORPTION "
         "SPECTRUM VIA TRANSITION ELECTRIC DIPOLE MOMENTS\" table): it holds no TD-DFT or CIS "
         "excited states, or the run stopped before printing them"},
        {cutBefore("TD-DFT/TDA EXCITED STATES (SINGLETS)"),
         "The file cut.out is an ORCA output without an absorption spectrum"},
        {cutBefore("   4   57425.9    174.1"),
         "The file cut.out ends inside its absorption spectrum (the table from line 3918) after "
         "line 3925: the ORCA run stopped while writing it"},
        {cutBefore("State   Energy    Wavelength  fosc         T2"),
         "The file cut.out ends inside its absorption spectrum (the table from line 3918)"},
    };
    for (const auto& c : cases) {
        try {
            ReadOrcaOutputBytes(c.bytes, "cut.out");
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const Error& e) {
            EXPECT_TRUE(test::Contains(e.what(), c.message)) << e.what();
        }
    }
}

TEST(OrcaOutputReaderTest, SaysSoWhenTheLastRunStoppedBeforeItsTable) {
    // A second run of the same job that stopped after its excited states: the first run's table
    // and blocks are used, and the user learns that the later states were passed over.
    const std::string run = test::ReadBytes(kOrca5);
    // The second copy stops before its spectrum section, so only the first copy has a complete
    // table.
    const std::string stopped = run.substr(0, run.find("TD-DFT/TDA-EXCITATION SPECTRA"));
    const OrcaOutput out = ReadOrcaOutputBytes(run + stopped, "two.out");
    EXPECT_EQ(out.TableCount, 1);
    EXPECT_EQ(out.TableTitleLine, 3918);
    ASSERT_EQ(out.States.size(), 10u);
    // The block line is that of the first copy (state 6 at 3867, as in the single-run file), so
    // the blocks come from the run that owns the table.
    EXPECT_EQ(out.States[5].BlockLine, 3867);
    const long secondRun = 4087;  // the lines of the first copy
    // The two start and end messages come first, then this note about the unfinished run.
    ASSERT_EQ(out.Messages.size(), 3u);
    EXPECT_EQ(out.Messages[2], "The excited states printed from line " +
                                   std::to_string(secondRun + 3757) +
                                   " on have no absorption spectrum of their own (the run seems to "
                                   "have stopped); the states of the last complete spectrum are "
                                   "used.");
}

// Two runs of a made-up unrestricted output, as a geometry optimisation prints them: the states
// come from the last table, the contributions from the blocks printed after the first table.
// A singlet and a triplet of equal energy each get their own block, a block 0.1 cm-1 off still
// matches and one 0.2 cm-1 off does not; a contribution line without
// a c= gets the unsigned square root of its weight.
constexpr const char* kTwoRuns = R"(Hartree-Fock type      HFTyp           .... UHF
TD-DFT/TDA EXCITED STATES (UKS)
STATE  1:  E=   0.100000 au      2.721 eV    21947.5 cm**-1 <S**2> =   0.750000
    10a ->  11a  :     0.900000 (c=  0.94868330)

---------
         ABSORPTION SPECTRUM VIA TRANSITION ELECTRIC DIPOLE MOMENTS
---------
State   Energy    Wavelength  fosc
---------
   1   21947.5    455.6   0.100000000

TD-DFT/TDA EXCITED STATES (UKS)
STATE  1:  E=   0.110000 au      2.993 eV    24142.3 cm**-1 <S**2> =   2.000000 Sym: A Mult 3
     9b ->  12b  :     0.810000 (c= -0.90000000)
     9a ->  11a  :     0.040000
     Symmetry: A

STATE  2:  E=   0.110000 au      2.993 eV    24142.2 cm**-1 <S**2> =   0.000000 Sym: A Mult 1
     8a ->  11a  :     0.640000 (c=  0.80000000)

STATE  3:  E=   0.113920 au      3.100 eV    25003.9 cm**-1 <S**2> =   0.000000 Sym: A Mult 1
     7a ->  11a  :     0.640000 (c=  0.80000000)

---------
                     ABSORPTION SPECTRUM VIA TRANSITION ELECTRIC DIPOLE MOMENTS    
---------
     Transition      Energy     Energy  Wavelength fosc(D2)
---------
  0-2A ->  1-1A   2.993258   24142.3   414.2   0.250000000   0.1
  0-2A ->  2-3A   2.993258   24142.3   414.2   0.000000000   0.1
  0-2A ->  3-1A   3.100000   25003.7   399.9   0.010000000   0.1
---------
)";

TEST(OrcaOutputReaderTest, UsesTheLastTableWithTheBlocksPrintedForIt) {
    const OrcaOutput out = ReadOrcaOutputBytes(kTwoRuns, "opt.out");
    EXPECT_EQ(out.TableCount, 2);
    EXPECT_EQ(out.TableTitleLine, 26);
    EXPECT_EQ(out.TableStartLine, 30);
    EXPECT_EQ(out.TableEndLine, 32);
    EXPECT_TRUE(out.Unrestricted);
    EXPECT_TRUE(out.CoefficientsFromWeights);
    ASSERT_EQ(out.States.size(), 3u);
    EXPECT_EQ(out.States[0].BlockLine, 19);  // the singlet, although the triplet comes first
    EXPECT_EQ(out.States[1].BlockLine, 14);
    // Row 3 at 25003.7 is 0.2 cm-1 from the block at 25003.9, so it gets no block and BlockLine
    // stays 0.
    EXPECT_EQ(out.States[2].BlockLine, 0);
    // In this layout fosc is the fifth column, after two energies and the wavelength.
    EXPECT_EQ(out.States[0].OscStrength, 0.25);
    ASSERT_EQ(out.States[1].Contributions.size(), 2u);
    const OrcaContribution& beta = out.States[1].Contributions[0];
    EXPECT_EQ(beta.FromOrbital, 9);
    EXPECT_EQ(beta.FromSpin, 'b');
    EXPECT_EQ(beta.ToOrbital, 12);
    EXPECT_EQ(beta.Coefficient, -0.9);
    const OrcaContribution& unsigned_ = out.States[1].Contributions[1];
    EXPECT_FALSE(unsigned_.CoefficientPrinted);
    EXPECT_DOUBLE_EQ(unsigned_.Coefficient, 0.2);
    EXPECT_EQ(unsigned_.Line, 16);
    // OrcaHomo gives 9 here, not the 10 of the block printed before the first table, which belongs
    // to the earlier run.
    EXPECT_EQ(OrcaHomo(out), 9);
    EXPECT_EQ(out.Messages,
              (std::vector<std::string>{
                  "The starting line of excitations detected! Starting from Line #30",
                  "The ending line of excitations detected! Ending at Line #32",
                  "This output holds 2 absorption spectra; only the last one, from line 26, is "
                  "used.",
                  "No \"STATE\" block before the absorption spectrum has the wavenumber of "
                  "state(s) 3; they have no orbital contributions.",
                  "Some orbital pairs of this output carry no CI coefficient (c=); their "
                  "coefficient is taken as the square root of their weight, without sign."}));
}

TEST(OrcaOutputReaderTest, NamesTheFileAndLineOfANumberItCannotRead) {
    const std::string head =
        "----\nABSORPTION SPECTRUM VIA TRANSITION ELECTRIC DIPOLE MOMENTS\n----\nState\n----\n";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {head + "   1   2194x.5    455.6   0.1\n\n",
         "bad.out, line 6 (\"1   2194x.5    455.6   0.1\"): the wavenumber "},
        {head + "   1   21947.5    455.6   f\n\n",
         "bad.out, line 6 (\"1   21947.5    455.6   f\"): the oscillator strength "},
        {head + "   1   0.0    455.6   0.1\n\n",
         "bad.out, line 6 (\"1   0.0    455.6   0.1\"): "
         "the wavenumber is 0 cm-1, which has no wavelength"},
        {head + "   1   21947.5\n\n",
         "bad.out, line 6 (\"1   21947.5\"): this row of the "
         "absorption spectrum is incomplete"},
        {"CIS-EXCITED STATES (SINGLETS)\nSTATE  1:  E= 0.1 au 2.7 eV 21947.5 cm**-1\n"
         "    10a ->  11a  :     0.9x (c=  0.9)\n",
         "bad.out, line 3 (\"10a ->  11a  :     0.9x (c=  0.9)\"): the weight "},
        {"CIS-EXCITED STATES (SINGLETS)\nSTATE  1:  E= 0.1 au 2.7 eV 21947.5 cm**-1\n"
         "    10a ->  11a  :     0.9 (c=  --0.9)\n",
         "bad.out, line 3 (\"10a ->  11a  :     0.9 (c=  --0.9)\"): the coefficient "},
        {head + "\n", "The absorption spectrum of the file bad.out (line 2) lists no states"},
    };
    // Only the expected fragment is checked; the whole message may say more.
    for (const auto& c : cases) {
        try {
            ReadOrcaOutputBytes(c.text, "bad.out");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const Error& e) {
            EXPECT_TRUE(test::Contains(e.what(), c.message)) << e.what();
        }
    }
}

// The spin letter is added in upper case only when unrestricted is true; otherwise just the number
// is given, even for orbital 0.
TEST(OrcaOutputReaderTest, OrbitalTokensCarryTheSpinOnlyWhenUnrestricted) {
    EXPECT_EQ(OrcaOrbitalToken(33, 'a', false), "33");
    EXPECT_EQ(OrcaOrbitalToken(0, 'a', false), "0");
    EXPECT_EQ(OrcaOrbitalToken(33, 'a', true), "33A");
    EXPECT_EQ(OrcaOrbitalToken(120, 'b', true), "120B");
}

}  // namespace
}  // namespace quelvant
