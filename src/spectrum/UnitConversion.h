/*
 * Conversions among wavenumber (cm-1), photon energy (eV) and wavelength (nm).
 */
#pragma once

#include "common/PhysicalConstants.h"

namespace quelvant {

double CmToEv(double wavenumber);
double EvToCm(double energy);
double NmToCm(double wavelength);
double CmToNm(double wavenumber);

}  // namespace quelvant
