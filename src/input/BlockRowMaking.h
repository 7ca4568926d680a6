#pragma once

#include <string>

#include "input/ExcitationBlock.h"

namespace quelvant {

// The rows a reader of a program that prints no Gaussian-style block hands over, made the way the
// ESI grid shows a Gaussian log's: numbers with the period, as the file would have them.

// "Excited", "State", "n:", kind ("Singlet-Bu"), the energy, "eV", the wavelength with two
// decimals, "nm", "f=..."; `line` is the line the state was read from.
BlockRow StateBlockRow(int number, const std::string& kind, const StateRow& values, long line);

// The orbitals as the label styles read them, the arrow, the coefficient, `extra` in the column
// the Gaussian layout leaves free before the label; `text` stands for the row in messages.
BlockRow ContributionBlockRow(const ContributionRow& pair, long line, std::string text,
                              const std::string& extra = {});

// "Singlet", "Triplet", ... for 1, 3, ...; "Mult7" beyond the quintet; empty for 0.
std::string MultiplicityName(int multiplicity);

// The orbital as a label reads it: the number, and in an unrestricted calculation the spin as "A"
// or "B" (which the label styles turn into "_A" / "_B").
std::string OrbitalToken(int orbital, bool beta, bool unrestricted);

}  // namespace quelvant
