#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/LineReader.h"
#include "input/RotatoryStrengths.h"

namespace quelvant {

// One orbital pair of an excited state as ORCA prints it below the state's "STATE  n:" line:
//     33a ->  35a  :     0.563022 (c=  0.75034767)
// Orbital numbers are ORCA's, counted from 0; the spin is 'a' or 'b' as printed.
struct OrcaContribution {
    int FromOrbital = 0;
    char FromSpin = 'a';
    int ToOrbital = 0;
    char ToSpin = 'a';
    std::string Arrow;       // "->", or "<-" for a de-excitation
    double Weight = 0;       // the number after the colon
    double Coefficient = 0;  // the c= value; the square root of the weight when there is none
    bool CoefficientPrinted = true;
    long Line = 0;
};

// One row of the absorption table. WavenumberCm is the table's cm-1 column as printed and the
// other values follow from it, except OscStrength, which is the fosc column (0 for a row ORCA
// marks "spin forbidden").
struct OrcaState {
    double WavenumberCm = 0;
    double WavelengthNm = 0;  // 1e7 / WavenumberCm, not rounded
    double EnergyEv = 0;      // from WavenumberCm, rounded to 6 decimals as the listing does
    double OscStrength = 0;
    std::string Label;     // the row's state: "3" in the older layout, "1-3Bu" in ORCA 6
    int Multiplicity = 0;  // 1, 3, ...; 0 when neither the table nor the state's block says
    long Line = 0;         // the table row
    long BlockLine = 0;    // the "STATE" line the contributions come from; 0 when none matched
    std::vector<OrcaContribution> Contributions;
};

struct OrcaOutput {
    std::vector<OrcaState> States;  // in the table's order
    int TableCount = 0;             // electric-dipole absorption tables in the file
    long TableTitleLine = 0;        // title line of the table used (the last one)
    long TableStartLine = 0;        // its first and last state row
    long TableEndLine = 0;
    bool Unrestricted = false;
    bool CoefficientsFromWeights = false;  // some contribution line had no (c= ...)
    // The rows of the CD tables printed after the table used, named as its rows are.
    RotatoryRows Rotatory;
    // Messages for the user, in order: where the states start and end, the table chosen when
    // there are several, and what was made up for missing parts.
    std::vector<std::string> Messages;
};

// Reads the states of the last "ABSORPTION SPECTRUM VIA TRANSITION ELECTRIC DIPOLE MOMENTS" table
// of an ORCA output and the orbital contributions of the "STATE" blocks printed before it, which
// are matched to the table's rows by wavenumber (within 0.1 cm-1). The file is read once, line by
// line; only the blocks since the previous table are kept. An output without a complete table, or
// a row or contribution line whose numbers cannot be read, is an Error naming the file (and the
// line).
OrcaOutput ReadOrcaOutput(const std::string& path);
// The same for an output already in memory; name stands for the file in messages.
OrcaOutput ReadOrcaOutputBytes(std::string_view bytes, const std::string& name);
// The same from the reader's next line on.
OrcaOutput ReadOrcaOutput(LineReader& reader);

// The orbital as the ESI grid shows it: the number alone in a restricted calculation, the number
// and the spin as an upper-case letter ("33A", "33B") in an unrestricted one, which the label
// styles turn into "_A" / "_B".
std::string OrcaOrbitalToken(int orbital, char spin, bool unrestricted);

// The HOMO as for a Gaussian log: the largest first orbital of all contributions, 0 without any.
int OrcaHomo(const OrcaOutput& output);

}  // namespace quelvant
