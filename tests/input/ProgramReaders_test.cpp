// The readers of Q-Chem, NWChem, GAMESS (US) and Firefly outputs, through the table of readers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Error.h"
#include "common/LineReader.h"
#include "input/OutputReaders.h"

namespace quelvant {
namespace {

// Every file below lives directly in this folder; the trailing slash lets a name be appended as
// is.
const std::string kPrograms = std::string(QUELVANT_TEST_DATA) + "/programs/";

// Reads a file the way the table does. RecogniseOutput consumes the header, then the chosen
// entry's Read continues with the same reader. The entry's name goes out through program, and the
// notes are dropped.
ExcitedStates readFile(const std::string& path, std::string_view& program) {
    LineReader reader(path);
    const OutputReader& entry = RecogniseOutput(reader);
    program = entry.Program;
    ReaderNotes notes;
    return entry.Read(reader, notes);
}

// Notes are optional. Without a pointer, a local collector takes them and they are discarded.
ExcitedStates readBytes(const std::string& bytes, ReaderNotes* notes = nullptr) {
    LineReader reader("fixture.out", bytes);
    ReaderNotes ignored;
    return ReadOutputStates(reader, notes ? *notes : ignored);
}

// The contribution rows of state `state` (1-based), in file order.
std::vector<ContributionRow> pairsOf(const ExcitedStates& states, int state) {
    // Each State row moves current on by one, so Contribution rows belong to the last State row
    // before them. Rows before the first State row count as state 0 and are never returned.
    std::vector<ContributionRow> pairs;
    int current = 0;
    for (const BlockRow& row : states.Block) {
        if (row.RowKind == BlockRow::Kind::State) ++current;
        if (row.RowKind == BlockRow::Kind::Contribution && current == state)
            pairs.push_back(row.Pair);
    }
    return pairs;
}

// Expected contribution: state is 1-based as in pairsOf, index is its position among that state's
// rows, and first and second are absolute orbital numbers.
struct Pair {
    int state;
    std::size_t index;  // among the state's rows
    int first;
    int second;
    double coefficient;
    Arrow direction;
};

TEST(ProgramReadersTest, ReadTheStatesOfRealOutputs) {
    const struct {
        std::string file;
        std::string_view program;
        int states;
        double firstEv, firstF, lastEv, lastF;
        Pair pair;
    } cases[] = {
        // Virtual orbitals counted from 1 after the 35 occupied ones: V(3) is orbital 38.
        {"cclib__QChem5.4__dvb_td.out",
         "Q-Chem",
         10,
         3.6052,
         0,
         7.5567,
         0,
         {1, 0, 33, 38, 0.2618, Arrow::Excitation}},
        {"cclib__QChem5.4__water_cis.out",
         "Q-Chem",
         10,
         10.1773,
         0,
         21.0594,
         1.2137929428,
         {1, 0, 5, 6, 1.0, Arrow::Excitation}},
        // The dipole strength, not the total one; a Y amplitude is a de-excitation.
        {"cclib__NWChem7.0__dvb_td.out",
         "NWChem",
         5,
         5.3354,
         0.1611342389,
         7.4074,
         0,
         {1, 4, 35, 36, -0.05129, Arrow::DeExcitation}},
        // The state blocks, not the rounded summary; Y(A->I) gives the de-excitation row.
        {"cclib__GAMESS-US2018__dvb_td.out",
         "GAMESS",
         10,
         4.487681,
         0.672234,
         7.480174,
         0.031899,
         {1, 1, 34, 36, -0.006257, Arrow::DeExcitation}},
        // Energies from the table's wavenumber (98614.57 cm-1), f from the transition moments.
        {"cclib__GAMESS-US2018__water_cis_saps.out",
         "GAMESS",
         5,
         12.226661,
         0.003354,
         21.059609,
         1.213973,
         {3, 0, 2, 6, 0.06128646, Arrow::Excitation}},
        // CR LF; a row with the orbitals reversed (37 -> 32) is the de-excitation 32 <- 37.
        {"cclib__Firefly8.0__dvb_td.out",
         "Firefly",
         5,
         5.615017,
         0.0740928,
         7.730918,
         0,
         {1, 1, 32, 37, -0.01076586, Arrow::DeExcitation}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string_view program;
        const ExcitedStates s = readFile(kPrograms + c.file, program);
        EXPECT_EQ(program, c.program);
        ASSERT_EQ(s.Table.StateCount, c.states);
        // Table arrays are 1-based, so [1] is the first state and [states] the last.
        EXPECT_DOUBLE_EQ(s.Table.EnergyEv[1], c.firstEv);
        EXPECT_DOUBLE_EQ(s.Table.OscStrength[1], c.firstF);
        EXPECT_DOUBLE_EQ(s.Table.EnergyEv[static_cast<std::size_t>(c.states)], c.lastEv);
        EXPECT_DOUBLE_EQ(s.Table.OscStrength[static_cast<std::size_t>(c.states)], c.lastF);
        // The wavelength follows from the energy.
        EXPECT_NEAR(s.Table.WavelengthNm[1] * s.Table.EnergyEv[1], 1239.84, 0.01);
        const std::vector<ContributionRow> pairs = pairsOf(s, c.pair.state);
        ASSERT_GT(pairs.size(), c.pair.index);
        const ContributionRow& p = pairs[c.pair.index];
        EXPECT_EQ(p.FirstOrbital, c.pair.first);
        EXPECT_EQ(p.SecondOrbital, c.pair.second);
        // Exact equality: the coefficient is expected as printed, with no rescaling.
        EXPECT_DOUBLE_EQ(p.Coefficient, c.pair.coefficient);
        EXPECT_EQ(p.Direction, c.pair.direction);
    }
}

// Prefixed to each fixture so the table recognises the text as a Q-Chem output.
const std::string kQChemBanner = "                  Welcome to Q-Chem\n";

TEST(ProgramReadersTest, QChemTakesTheLastTableAndNumbersOrbitalsAbsolutely) {
    // Two tables: the TDA one at 9.0 eV is superseded by the TDDFT one at 3.5 eV. 0.16460E-01 is
    // read as 0.01646.
    const std::string out = kQChemBanner +
                            " There are     1200 alpha and     1199 beta electrons\n"
                            "         TDDFT/TDA Excitation Energies\n ---\n"
                            " Excited state   1: excitation energy (eV) =    9.0000\n"
                            "    Strength   :     0.1000000000\n"
                            "    D( 1100) --> V(    1) amplitude =  0.9000\n\n ---\n"
                            "         TDDFT Excitation Energies\n ---\n"
                            " Excited state   1: excitation energy (eV) =    3.5000\n"
                            "    Multiplicity: Singlet\n"
                            "    Strength   :     0.16460E-01\n"
                            "    X: D( 1199) --> V(    2) amplitude =  0.9500 beta\n"
                            "    Y: D( 1199) --> V(    2) amplitude = -0.0500 beta\n"
                            "    X: S(    1) --> V(    1) amplitude =  0.3000 alpha\n\n ---\n";
    ReaderNotes notes;
    const ExcitedStates s = readBytes(out, &notes);
    ASSERT_EQ(s.Table.StateCount, 1);
    EXPECT_DOUBLE_EQ(s.Table.EnergyEv[1], 3.5);
    EXPECT_DOUBLE_EQ(s.Table.OscStrength[1], 0.01646);
    const std::vector<ContributionRow> pairs = pairsOf(s, 1);
    ASSERT_EQ(pairs.size(), 3u);
    // Beta virtuals follow the 1199 beta electrons; the singly occupied orbital is the 1200th.
    EXPECT_EQ(pairs[0].FirstText, "1199B");
    EXPECT_EQ(pairs[0].SecondText, "1201B");
    // The Y line repeats the X orbitals but must be read as a de-excitation.
    EXPECT_EQ(pairs[1].Direction, Arrow::DeExcitation);
    EXPECT_EQ(pairs[2].FirstText, "1200A");
    EXPECT_EQ(pairs[2].SecondText, "1201A");
    // The last note recorded must say that only the last table is kept.
    EXPECT_NE(notes.back().find("only the last one"), std::string::npos);
}

TEST(ProgramReadersTest, ReadsOverAHundredStatesAndTabsOutsideTheTable) {
    // Tabs lead lines outside the state table. The 120 states need three-digit numbers, with
    // energies 5.01 to 6.2 eV.
    std::string out = kQChemBanner +
                      "\tThere are 5 alpha and 5 beta electrons\n"
                      "\t\tCIS Excitation Energies\n ---\n";
    for (int i = 1; i <= 120; ++i)
        out +=
            " Excited state " + std::to_string(i) +
            ": excitation energy (eV) =   " + std::to_string(5 + i / 100.0) +
            "\n    Strength   :     0.0100000000\n    D(    5) --> V(    1) amplitude =  1.0\n\n";
    out += " ---\n";
    const ExcitedStates s = readBytes(out);
    EXPECT_EQ(s.Table.StateCount, 120);
    // With 5 alpha electrons, V(1) of the last state is orbital 6.
    EXPECT_EQ(pairsOf(s, 120).front().SecondOrbital, 6);
}

TEST(ProgramReadersTest, NwchemReadsFusedSymmetriesAndGamessFusedAmplitudes) {
    // The symmetry "a" runs straight into the dashes ("a---"), yet the orbitals must still come
    // out as 34 and 36.
    const std::string nwchem =
        "  Northwest Computational Chemistry Package (NWChem) 6.8\n"
        "                                NWChem TDDFT Module\n"
        "  Root   1 singlet a              0.2 a.u.                5.4422 eV\n"
        "     Oscillator Strength                    0.1234\n"
        "     Occ.   34  a---  Virt.   36  a   0.68291 X\n";
    const ExcitedStates n = readBytes(nwchem);
    ASSERT_EQ(n.Table.StateCount, 1);
    EXPECT_DOUBLE_EQ(n.Table.OscStrength[1], 0.1234);
    EXPECT_EQ(pairsOf(n, 1).at(0).FirstOrbital, 34);
    EXPECT_EQ(pairsOf(n, 1).at(0).SecondOrbital, 36);

    // Lines end in CR LF, and the two amplitudes -0.971166 and -0.109449 are printed with no space
    // between them.
    const std::string gamess =
        "          *         GAMESS VERSION = 30 SEP 2018 (R3)         *\r\n"
        "          SINGLET EXCITATIONS\r\n\r\n"
        " STATE #   1  ENERGY =    4.487681 EV\r\n"
        " OSCILLATOR STRENGTH =    0.672234\r\n"
        "     ---     ---   --------       --------\r\n"
        "     35      36   -0.971166-0.109449\r\n\r\n";
    // The fused amplitudes must give two rows, one for each value.
    const std::vector<ContributionRow> pairs = pairsOf(readBytes(gamess), 1);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_DOUBLE_EQ(pairs[0].Coefficient, -0.971166);
    EXPECT_DOUBLE_EQ(pairs[1].Coefficient, -0.109449);
}

}  // namespace
}  // namespace quelvant
