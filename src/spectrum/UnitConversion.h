#pragma once

namespace quelvant {

// Physical constants exactly as the program has always used them.
inline constexpr long double kPlanckTimesLight = 1.98644881010464e-23L;  // J cm
inline constexpr long double kPlanck = 6.62608e-34L;                      // J s
inline constexpr long double kLight = 2.99792458e10L;                     // cm / s
inline constexpr long double kElementaryCharge = 1.60217733e-19L;        // J per eV

double CmToEv(double wavenumber);
double EvToCm(double energy);
double NmToCm(double wavelength);
double CmToNm(double wavenumber);

}  // namespace quelvant
