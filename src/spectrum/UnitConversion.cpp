/*
 * Converts between wavenumber, photon energy and wavelength; the two wavelength conversions reject
 * a zero input.
 */
#include "spectrum/UnitConversion.h"

#include "common/Error.h"

namespace quelvant {

double CmToEv(double wavenumber) {
    return static_cast<double>(wavenumber * kPlanckTimesLight / kElementaryCharge);
}

double EvToCm(double energy) {
    return static_cast<double>(energy * kElementaryCharge / kPlanck / kLight);
}

double NmToCm(double wavelength) {
    if (wavelength == 0) throw Error("A wavelength of 0 nm has no wavenumber (division by zero)");
    // The conversion runs in long double: 500 nm gives 1e7 / 500 = 20000 cm-1, and the reverse
    // gives 500 nm back.
    return static_cast<double>(1e7L / wavelength);
}

double CmToNm(double wavenumber) {
    if (wavenumber == 0) throw Error("A wavenumber of 0 cm-1 has no wavelength (division by zero)");
    return static_cast<double>(1e7L / wavenumber);
}

}  // namespace quelvant
