#pragma once

#include <string>
#include <vector>

#include "input/ExcitationTable.h"
#include "input/RotatoryStrengths.h"
#include "spectrum/BandShape.h"
#include "spectrum/GaussianBands.h"

namespace quelvant {

// The rotatory strengths an ECD spectrum is made of: those of the gauge asked for or, where the
// output prints the other gauge only, those of the other.
struct EcdStrengths {
    Gauge Asked = Gauge::Velocity;
    Gauge Used = Gauge::Velocity;
    std::vector<double> R;     // [state], 1 to StateCount; 0 where the state has none
    std::vector<int> Missing;  // the states without R in the gauge used, in order
    bool otherGauge() const { return Used != Asked; }
};

// Chooses the gauge and takes its strengths. A table with no rotatory strength in either gauge is
// an Error naming `name` (the file).
EcdStrengths ChooseRotatoryStrengths(const ExcitationTable& table, Gauge asked,
                                     const std::string& name);

// What the ECD commands tell about the strengths: the gauge taken instead of the one asked for,
// the states without R. Empty when there is nothing to tell.
std::vector<std::string> EcdStrengthNotes(const EcdStrengths& strengths);

// Each state's weight in the band sum that gives delta-epsilon (L mol^-1 cm^-1): E * R / K,
// E in eV, R in 1e-40 cgs, K = kRotatoryStrengthPerDeltaEpsilon. [state], 1 to StateCount.
std::vector<double> DeltaEpsilonWeights(const ExcitationTable& table,
                                        const EcdStrengths& strengths);

// Delta-epsilon at each of the energies (eV): the band sum the absorption spectrum is, of the same
// shape and width, with E * R / K where it takes f. keepBands keeps each state's band for its
// curve; `negligible` as SumBands takes it.
void DeltaEpsilonSums(const ExcitationTable& table, const EcdStrengths& strengths, double sigma,
                      const BandShape& shape, const std::vector<double>& energies, bool keepBands,
                      GaussianBands& sums, double negligible = 0);

}  // namespace quelvant
