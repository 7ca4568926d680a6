#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "input/ExcitationTable.h"
#include "spectrum/SpectrumModel.h"

namespace quelvant::test {

// States 1, 2, ... given as (x, f) pairs, x being an energy or a wavelength.
using StatePairs = std::initializer_list<std::pair<double, double>>;

// A table of the given states, sized as a load sizes it, with x in the column named and f in
// OscStrength; every other column stays 0.
inline ExcitationTable StatesIn(std::vector<double> ExcitationTable::*xColumn, StatePairs xAndF) {
    ExcitationTable t;
    t.StateCount = static_cast<int>(xAndF.size());
    ResizeExcitationTable(t, t.StateCount);
    int i = 0;
    for (const auto& [x, f] : xAndF) {
        ++i;
        (t.*xColumn)[i] = x;
        t.OscStrength[i] = f;
    }
    return t;
}

inline ExcitationTable StatesAtEnergies(StatePairs evAndF) {
    return StatesIn(&ExcitationTable::EnergyEv, evAndF);
}

inline ExcitationTable StatesAtWavelengths(StatePairs nmAndF) {
    return StatesIn(&ExcitationTable::WavelengthNm, nmAndF);
}

// States given as wavelength (nm) and f, each with the photon energy of its wavelength.
inline ExcitationTable StatesAtPhotonWavelengths(StatePairs nmAndF) {
    ExcitationTable t = StatesAtWavelengths(nmAndF);
    for (int i = 1; i <= t.StateCount; ++i)
        t.EnergyEv[i] = PhotonEnergyOfWavelength(t.WavelengthNm[i]);
    return t;
}

}  // namespace quelvant::test
