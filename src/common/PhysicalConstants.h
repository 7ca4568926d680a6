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
inline constexpr double kPi = 3.141592653589793238;

// A rotatory strength R and its circular-dichroism band: R = K * integral of delta-epsilon /
// wavenumber over wavenumber, K = 3 h c 1000 ln10 / (32 pi^3 NA) in cgs (Stephens & Harada,
// Chirality 2010), h in erg s, c in cm / s, the 1000 taking L mol^-1 cm^-1 to cm^2 mol^-1.
// About 2.29648e-39 erg esu cm / G.
inline constexpr double kErgPerJoule = 1e7;
inline constexpr double kCmPerMetre = 100;
inline constexpr double kRotatoryStrengthPerDeltaEpsilonCgs =
    3 * (codata::kPlanck * kErgPerJoule) * (codata::kSpeedOfLight * kCmPerMetre) * 1000 * kLn10 /
    (32 * kPi * kPi * kPi * codata::kAvogadro);
// K in the 1e-40 erg esu cm / G that outputs print R in (about 22.9648): a state at E (eV) of
// strength R adds E * R * g(E) / K to delta-epsilon (L mol^-1 cm^-1), g its normalised band in
// 1 / eV, because the integral over wavenumber of delta-epsilon / wavenumber equals that over E
// of delta-epsilon / E.
inline constexpr double kRotatoryStrengthPerDeltaEpsilon =
    kRotatoryStrengthPerDeltaEpsilonCgs * 1e40;

}  // namespace quelvant
