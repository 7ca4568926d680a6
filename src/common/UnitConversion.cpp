/*
 * Converts photon units in double by forwarding to PhotonUnits.h. A zero wavelength or wavenumber
 * is refused before a reciprocal is taken.
 */
#include "common/UnitConversion.h"

#include "common/Error.h"
#include "common/PhotonUnits.h"

namespace quelvant {

double CmToEv(double wavenumber) {
    return static_cast<double>(WavenumberToEv(wavenumber));
}

double EvToCm(double energy) {
    return static_cast<double>(EvToWavenumber(energy));
}

double NmToCm(double wavelength) {
    if (wavelength == 0) throw Error("A wavelength of 0 nm has no wavenumber (division by zero)");
    // One helper serves both directions, since a wavelength in nm and a wavenumber in cm-1 are
    // each the other's reciprocal times the same factor.
    return static_cast<double>(ReciprocalCentimetreNm(wavelength));
}

double CmToNm(double wavenumber) {
    if (wavenumber == 0) throw Error("A wavenumber of 0 cm-1 has no wavelength (division by zero)");
    return static_cast<double>(ReciprocalCentimetreNm(wavenumber));
}

}  // namespace quelvant
