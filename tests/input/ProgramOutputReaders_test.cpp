#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

#include "common/LineReader.h"
#include "input/AdfOutputReader.h"
#include "input/DaltonOutputReader.h"
#include "input/JaguarOutputReader.h"
#include "input/OutputReaders.h"
#include "input/Psi4OutputReader.h"
#include "input/TurbomoleOutputReader.h"

namespace quelvant {
namespace {

using Reader = ProgramStates (*)(LineReader&);

// One contribution row of a real output, with its orbitals as absolute numbers.
struct PairCase {
    std::size_t state;  // 0-based, in the order the reader lists the states
    std::size_t row;
    const char* from;
    const char* to;
    double coefficient;
};

struct RealFileCase {
    const char* file;
    Reader read;
    std::size_t states;
    double firstEv, firstF, lastEv, lastF;
    PairCase pair;  // state == npos: the output gives no contributions
    const char* firstKind;
};

constexpr std::size_t kNone = std::string::npos;

const RealFileCase kRealFiles[] = {
    // escf: eV and the length representation as printed; sqrt(96.7 / 100) for the one pair.
    {"turbomole/cclib__Turbomole7.4__CO_TD_escf.out",
     ReadTurbomoleOutput,
     10,
     8.466699968968847,
     0.9461905579062439E-01,
     13.17432498243558,
     0.6630592179756460E-01,
     {0, 0, "7", "9", 0.98336158},
     "Singlet-a"},
    {"turbomole/cclib__Turbomole7.4__CO_TD_trip_escf.out",
     ReadTurbomoleOutput,
     10,
     5.362471298423538,
     0.1834671412692748,
     12.62264210288320,
     0.5091424966066301E-02,
     {0, 1, "7", "10", 0.57532599},
     "Triplet-a"},
    {"turbomole/cclib__Turbomole7.4__CO_TD_un_escf.out",
     ReadTurbomoleOutput,
     10,
     5.362466414801953,
     0.8790304899621968E-15,
     10.01067490037612,
     0.1078681472716024E-10,
     {0, 0, "7A", "12A", 0.49497475},
     "a"},
    {"turbomole/cclib__Turbomole7.4__CO_TD_exspectrum",
     ReadTurbomoleOutput,
     10,
     8.46670,
     0.09461906,
     13.17432,
     0.06630592,
     {kNone, 0, "", "", 0},
     "a"},
    // ricc2: the final %t1 table, not the CCS one printed before it; f of the Transition blocks.
    {"turbomole/cclib__Turbomole7.4__CO_cc2_TD_CO.log",
     ReadTurbomoleOutput,
     10,
     8.86403,
     0.09614727,
     13.70446,
     0.05367595,
     {0, 0, "7", "9", 0.65683},
     "Singlet-a"},
    {"turbomole/cclib__Turbomole7.4__CO_adc2_TD_CO.log",
     ReadTurbomoleOutput,
     10,
     9.08542,
     0.07808332,
     18.84130,
     0.24173133,
     {0, 0, "7", "8", 0.92634},
     "Singlet-a"},
    // DALTON: sorted by energy; the first is Bu(1), f summed over its x and y components;
    // 57(4) is the HOMO-1 and 28(2) the LUMO of the 35 occupied orbitals.
    {"dalton/cclib__DALTON-2015__dvb_td.out",
     ReadDaltonOutput,
     20,
     5.3359879,
     8.93857023E-03 + 0.15207977,
     9.9467935,
     0,
     {0, 0, "34", "36", 0.4829453951},
     "Singlet-Bu(1)"},
    // ADF: the summary; 2b.g and 3a.u are the HOMO-1 and LUMO of the listing; sqrt(0.5780).
    {"adf/cclib__ADF2013.01__dvb_td.adfout",
     ReadAdfOutput,
     5,
     4.64885,
     0.1646E-01,
     6.94496,
     0.2395,
     {0, 0, "34", "36", 0.76026311},
     "Singlet-B.u"},
    {"jaguar/cclib__Jaguar8.3__dvb_td.out",
     ReadJaguarOutput,
     5,
     5.3923,
     0.0042,
     7.4190,
     0.0000,
     {1, 0, "35", "36", -0.95606},
     "A"},
    // Psi4 in C2v: f of the length gauge; 3a1 -> 2b2 are orbitals 4 and 7 of the orbital energies
    // (1A1 2A1 1B2 3A1 1B1 | 4A1 2B2).
    {"psi4/psi4__tdscf-8__output.ref",
     ReadPsi4Output,
     2,
     17.78355,
     0.0358,
     20.42669,
     1.1438,
     {0, 0, "4", "7", 0.871549},
     "Singlet-B2"},
    // Psi4 1.6 in C1: two runs (the second one is read), orbitals printed as bare numbers.
    {"psi4/psi4__tdscf-6__output.ref",
     ReadPsi4Output,
     1,
     7.71343,
     0.0179,
     7.71343,
     0.0179,
     {0, 0, "5", "6", 0.998965},
     "Singlet-A"},
    // Unrestricted, one state per irrep: the excited state's irrep of "B1->A1 (1 B1)"; this
    // version prints contributions in C1 only.
    {"psi4/psi4__tdscf-7__output.ref",
     ReadPsi4Output,
     4,
     2.53122,
     0.0017,
     17.35774,
     0.0075,
     {kNone, 0, "", "", 0},
     "A1"},
};

void PrintTo(const RealFileCase& c, std::ostream* out) {
    *out << c.file;
}

class RealProgramFile : public ::testing::TestWithParam<RealFileCase> {};

TEST_P(RealProgramFile, GivesTheStatesAndAbsoluteOrbitals) {
    const RealFileCase& c = GetParam();
    const std::string path = std::string(QUELVANT_TEST_DATA) + "/programs/" + c.file;
    LineReader reader(path);
    const ProgramStates read = c.read(reader);
    ASSERT_EQ(read.States.size(), c.states);
    const ProgramState& first = read.States.front();
    const ProgramState& last = read.States.back();
    EXPECT_EQ(first.Kind, c.firstKind);
    EXPECT_DOUBLE_EQ(first.EnergyEv, c.firstEv);
    EXPECT_DOUBLE_EQ(first.OscStrength, c.firstF);
    EXPECT_DOUBLE_EQ(last.EnergyEv, c.lastEv);
    EXPECT_DOUBLE_EQ(last.OscStrength, c.lastF);
    for (std::size_t i = 1; i < read.States.size(); ++i)
        EXPECT_GE(read.States[i].EnergyEv, read.States[i - 1].EnergyEv) << "state " << i + 1;
    // Through the table of readers: the same states, in the table and the block rows.
    LineReader again(path);
    ReaderNotes notes;
    const ExcitedStates table = ReadOutputStates(again, notes);
    ASSERT_EQ(table.Table.StateCount, static_cast<int>(c.states));
    EXPECT_DOUBLE_EQ(table.Table.EnergyEv[1], c.firstEv);
    EXPECT_DOUBLE_EQ(table.Table.OscStrength[c.states], c.lastF);
    std::size_t contributionRows = 0;
    for (const BlockRow& row : table.Block)
        contributionRows += row.RowKind == BlockRow::Kind::Contribution;
    std::size_t pairCount = 0;
    for (const ProgramState& s : read.States) pairCount += s.Contributions.size();
    EXPECT_EQ(contributionRows, pairCount);

    if (c.pair.state == kNone) {
        for (const ProgramState& s : read.States) EXPECT_TRUE(s.Contributions.empty());
        return;
    }
    ASSERT_LT(c.pair.state, read.States.size());
    const auto& pairs = read.States[c.pair.state].Contributions;
    ASSERT_LT(c.pair.row, pairs.size());
    const ProgramContribution& pair = pairs[c.pair.row];
    EXPECT_EQ(pair.From.Text, c.pair.from);
    EXPECT_EQ(pair.To.Text, c.pair.to);
    EXPECT_TRUE(pair.From.Number && pair.To.Number);
    EXPECT_NEAR(pair.Coefficient, c.pair.coefficient, 1e-8);
}

INSTANTIATE_TEST_SUITE_P(Programs, RealProgramFile, ::testing::ValuesIn(kRealFiles),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace quelvant
