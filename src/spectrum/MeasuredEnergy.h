#pragma once

#include <string>
#include <string_view>

#include "input/MeasuredSpectrum.h"

namespace quelvant {

// Photon energy (eV) of an x value in the given unit, by the program's own conversions: a
// wavelength as the wavelength plot converts it, a wavenumber by CmToEv, eV as it is.
double PhotonEnergyEv(MeasuredXUnit unit, double x);

// Wavelength (nm) of an x value in the given unit, for drawing against wavelength.
double WavelengthNm(MeasuredXUnit unit, double x);

// Sets the spectrum's unit and the photon energy of every point. A wavelength of 0 or less, or
// a wavenumber or energy of 0 or less, has no photon energy, and neither has a wavelength so
// small that its energy is not finite: an Error naming the file, line and point.
void SetPhotonEnergies(MeasuredSpectrum& spectrum, MeasuredXUnit unit);

}  // namespace quelvant
