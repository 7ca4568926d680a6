#pragma once

namespace quelvant {

// The physical constants of every unit conversion, exactly as the program has always used them
// (long double, so that results keep their last bits).
inline constexpr long double kPlanckTimesLight = 1.98644881010464e-23L;    // J cm
inline constexpr long double kPlanckTimesLightNm = 1.98644881010464e-16L;  // J nm
inline constexpr long double kPlanck = 6.62608e-34L;                       // J s
inline constexpr long double kLight = 2.99792458e10L;                      // cm / s
inline constexpr long double kElementaryCharge = 1.60217733e-19L;          // J per eV

}  // namespace quelvant
