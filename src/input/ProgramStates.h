#pragma once

#include <optional>
#include <string>
#include <vector>

#include "input/ExcitedStates.h"

namespace quelvant {

// One orbital pair of a state. The orbital texts are what the ESI table shows: the absolute,
// 1-based orbital number (with "A" or "B" for the spin of an unrestricted calculation) where the
// output allows it, otherwise the program's own label ("7a1"); Number is set only in the first
// case.
struct ProgramOrbital {
    std::string Text;
    std::optional<int> Number;
};

struct ProgramContribution {
    ProgramOrbital From;
    ProgramOrbital To;
    bool DeExcitation = false;
    double Coefficient = 0;  // the program's amplitude, or the unsigned one its weight gives
    long Line = 0;
    std::string Text;  // the line, for messages
};

struct ProgramState {
    std::string
        Kind;  // multiplicity and symmetry as far as the output says: "Singlet-B.u", "Ag(3)"
    double EnergyEv = 0;
    double OscStrength = 0;  // length (dipole) gauge
    long Line = 0;
    std::string Text;
    std::vector<ProgramContribution> Contributions;
};

// The excited states of one output of a program other than Gaussian and ORCA, in the order they
// are listed, and what the reader has to tell the user about them.
struct ProgramStates {
    std::vector<ProgramState> States;
    int AlphaExcess = 0;  // alpha minus beta electrons, where the output says
    std::vector<std::string> Notes;
};

// The orbital text of an absolute orbital number, with the spin letter of an unrestricted one.
ProgramOrbital AbsoluteOrbital(int number, char spin = 0);

// Refuses an output in which no excited state was found.
void RequireStates(const ProgramStates& states, const std::string& path,
                   const std::string& missing);

// The excitation table and block rows of these states in their order, as every entry of the
// table of readers yields them; the reader's notes go to `notes`, after where the states start
// and end.
ExcitedStates ExcitedStatesOf(const ProgramStates& states, const std::string& path,
                              ReaderNotes& notes);

// Says once that an output gives no contributions, when none of its states has any.
void NoteMissingContributions(ProgramStates& states, const std::string& program);

}  // namespace quelvant
