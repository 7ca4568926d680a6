/*
 * Converts each value in f per eV to molar absorptivity, keeping the order and length.
 */
#include "spectrum/MolarAbsorptivity.h"

namespace quelvant {

std::vector<double> MolarAbsorptivities(const std::vector<double>& fPerEv) {
    std::vector<double> epsilon;
    epsilon.reserve(fPerEv.size());
    for (double s : fPerEv) epsilon.push_back(MolarAbsorptivity(s));
    return epsilon;
}

}  // namespace quelvant
