#pragma once

#include "common/PhysicalConstants.h"

namespace quelvant {

// The photon units of PhotonUnits.h in double, as fields, plots and measured spectra use them. A
// wavelength or wavenumber of 0 has no reciprocal: an Error saying so.
double CmToEv(double wavenumber);
double EvToCm(double energy);
double NmToCm(double wavelength);
double CmToNm(double wavenumber);

}  // namespace quelvant
