#pragma once

#include <string>
#include <vector>

namespace quelvant {

// The units conformer energies are given in.
enum class EnergyUnit { Hartree, KcalPerMol, KjPerMol };

// "hartree", "kcal/mol", "kJ/mol" (any case) and back; another text is an Error naming `what`.
EnergyUnit ParseEnergyUnit(const std::string& text, const std::string& what);
std::string EnergyUnitKeyword(EnergyUnit unit);

// An energy (or energy difference) per molecule in hartree, and from hartree, by CODATA's
// hartree and Avogadro constant and the thermochemical calorie.
double HartreeOf(double value, EnergyUnit unit);
double KcalPerMolOf(double hartree);

// The Boltzmann weight of each energy (hartree) at the temperature (K):
// exp(-(E - Emin) / RT) / sum of the same, with CODATA's R. They add up to 1. No energies give
// no weights; a temperature that is not a positive number, or an energy that is not finite, is
// an Error.
std::vector<double> BoltzmannWeights(const std::vector<double>& hartree, double temperatureK);

}  // namespace quelvant
