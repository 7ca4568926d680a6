#pragma once

#include <optional>
#include <string>

#include "input/BlockCells.h"

namespace quelvant {

// The rows every reader hands over besides the excitation table: per state a state row and its
// orbital pairs, in the layout of a Gaussian log's excitation block, from which the ESI records
// are built the same way whatever program wrote the output.

// The numbers of a state line.
struct StateRow {
    double EnergyEv = 0;
    double WavelengthNm = 0;
    double OscStrength = 0;
};

enum class Arrow { Excitation, DeExcitation };  // "->" and "<-"

// An orbital-pair line of a state: the orbitals as printed (with the spin letter "A" or "B" of
// unrestricted logs) and as numbers. The second orbital is read as a number only where it is one:
// labels that name no orbital take it as it stands.
struct ContributionRow {
    std::string FirstText;
    std::string SecondText;
    int FirstOrbital = 0;
    std::optional<int> SecondOrbital;
    Arrow Direction = Arrow::Excitation;
    double Coefficient = 0;
};

// One retained line of the excitation block. A state row is one whose first word is "Excited"
// (a state line, or such a line indented by five blanks); a contribution row is one that follows
// a state row (or another contribution row) without a blank line between.
struct BlockRow {
    enum class Kind { State, Contribution, Other };
    Kind RowKind = Kind::Other;
    long Line = 0;
    // The trimmed line, for messages: kept only by a contribution row whose orbitals a label
    // may fail to read as numbers (BlockRows drops it elsewhere).
    std::string Text;
    BlockCells Cells;
    StateRow State;        // of a state row
    ContributionRow Pair;  // of a contribution row
};

}  // namespace quelvant
