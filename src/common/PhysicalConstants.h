#pragma once

namespace quelvant {

// The physical constants of every unit conversion, exactly as the program has always used them
// (long double, so that results keep their last bits).
inline constexpr long double kPlanckTimesLight = 1.98644881010464e-23L;    // J cm
inline constexpr long double kPlanckTimesLightNm = 1.98644881010464e-16L;  // J nm
inline constexpr long double kPlanck = 6.62608e-34L;                       // J s
inline constexpr long double kLight = 2.99792458e10L;                      // cm / s
inline constexpr long double kElementaryCharge = 1.60217733e-19L;          // J per eV

// CODATA 2018 values (SI). Molar absorptivity is newer than the conversions above and uses the
// current exact definitions.
namespace codata {
inline constexpr double kVacuumPermittivity = 8.8541878128e-12;  // F / m
inline constexpr double kElectronMass = 9.1093837015e-31;        // kg
inline constexpr double kSpeedOfLight = 299792458.0;             // m / s
inline constexpr double kAvogadro = 6.02214076e23;               // 1 / mol
inline constexpr double kElementaryCharge = 1.602176634e-19;     // C
inline constexpr double kPlanck = 6.62607015e-34;                // J s
inline constexpr double kGasConstant = 8.314462618;              // J / (mol K)
inline constexpr double kHartree = 4.3597447222071e-18;          // J
inline constexpr double kThermochemicalCalorie = 4.184;          // J
}  // namespace codata

inline constexpr double kLn10 = 2.302585092994045684;

}  // namespace quelvant
