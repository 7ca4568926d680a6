#pragma once

#include <string>

#include "input/ExcitationTable.h"

namespace quelvant {

// "Energy shift (eV)" and "Energy scale": a computed state at E is drawn, sampled and saved at
// scale * E + shift, to line the calculation up with a measured spectrum.
struct EnergyTransform {
    double shift = 0;
    double scale = 1;
};

bool IsIdentity(const EnergyTransform& transform);

// The note the plots and figures show while the transform moves the states, so that a shift set
// once is never forgotten: "energies shifted by +0.300 eV", "energies scaled by 0.95", or both;
// empty for the identity.
std::string EnergyTransformNote(const EnergyTransform& transform);

double TransformedEnergy(const EnergyTransform& transform, double energy);

// The states with their energies moved by the transform and their wavelengths and wavenumbers
// following them; f and the file name are kept. The identity gives back the table unchanged, bit
// for bit. A state moved to 0 eV or below has no wavelength: an Error naming the state and the two
// fields.
ExcitationTable TransformedStates(const ExcitationTable& table, const EnergyTransform& transform);

// The Error TransformedStates gives for these states, if any, without moving them.
void CheckTransformedStates(const ExcitationTable& table, const EnergyTransform& transform);

}  // namespace quelvant
