#pragma once

#include <string>
#include <vector>

#include "input/ExcitationBlock.h"
#include "input/ExcitedStates.h"

namespace quelvant {

// One state as a reader of a program that prints excitation energies in eV found it.
struct EnergyState {
    double EnergyEv = 0;
    double OscStrength = 0;
    std::string Kind;  // multiplicity and symmetry as the state row shows them: "Singlet-Bu"
    long Line = 0;     // the line that gave the energy
    std::vector<BlockRow> Pairs;  // its contribution rows (BlockRowMaking's)
};

// The table and block of these states in this order: the energy as printed, the wavenumber from
// it rounded to 6 decimals as the listing shows wavenumbers, the wavelength 1e7 / wavenumber.
ExcitedStates StatesFromEnergies(const std::vector<EnergyState>& states, const std::string& path);

// The same for states that give a wavenumber (cm-1) instead: the energy from it, rounded to
// 6 decimals, and the wavelength 1e7 / wavenumber.
ExcitedStates StatesFromWavenumbers(const std::vector<EnergyState>& states,
                                    const std::vector<double>& wavenumbers,
                                    const std::string& path);

// The two notes every reader gives first: the lines where its states start and end.
void NoteStateLines(ReaderNotes& notes, long first, long last);

}  // namespace quelvant
