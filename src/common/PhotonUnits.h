#pragma once

#include "common/PhysicalConstants.h"

namespace quelvant {

// A photon's energy (eV), wavenumber (cm-1) and wavelength (nm) from one another, in long double
// with the program's constants, so that a reader, a listing and a picture derive the same bits.
// The caller rounds (and refuses a 0 divisor) where its values need it.
inline long double EvToWavenumber(long double energy) {
    return energy * kElementaryCharge / kPlanck / kLight;
}
inline long double WavenumberToEv(long double wavenumber) {
    return wavenumber * kPlanckTimesLight / kElementaryCharge;
}
// The wavelength of a wavenumber and the wavenumber of a wavelength: 1e7 / x.
inline long double ReciprocalCentimetreNm(long double value) {
    return 1e7L / value;
}

}  // namespace quelvant
