#pragma once

#include <vector>

namespace quelvant {

// CODATA 2018 values (SI). The program's older conversions (UnitConversion.h) keep their own
// historical constants; molar absorptivity is new and uses the current exact definitions.
namespace codata {
inline constexpr double kVacuumPermittivity = 8.8541878128e-12;  // F / m
inline constexpr double kElectronMass = 9.1093837015e-31;        // kg
inline constexpr double kSpeedOfLight = 299792458.0;             // m / s
inline constexpr double kAvogadro = 6.02214076e23;               // 1 / mol
inline constexpr double kElementaryCharge = 1.602176634e-19;     // C
inline constexpr double kPlanck = 6.62607015e-34;                // J s
}  // namespace codata

inline constexpr double kLn10 = 2.302585092994045684;

// f = K * integral of epsilon over wavenumber, K = 4 eps0 me c^2 ln10 / (NA e^2). In SI, K is in
// mol / m (epsilon in m^2 / mol, wavenumber in 1 / m).
inline constexpr double kOscillatorStrengthPerAbsorptivitySi =
    4 * codata::kVacuumPermittivity * codata::kElectronMass * codata::kSpeedOfLight *
    codata::kSpeedOfLight * kLn10 /
    (codata::kAvogadro * codata::kElementaryCharge * codata::kElementaryCharge);
// 1 mol L^-1 cm^2 = 1e-3 mol / cm = 0.1 mol / m.
inline constexpr double kMolPerMetreInMolPerLitreCm2 = 10.0;
// K in mol L^-1 cm^2 (about 4.319e-9): f = K * integral of epsilon (L mol^-1 cm^-1) d(cm^-1).
inline constexpr double kOscillatorStrengthPerAbsorptivity =
    kOscillatorStrengthPerAbsorptivitySi * kMolPerMetreInMolPerLitreCm2;
// One electronvolt as a wavenumber in cm^-1 (about 8065.544).
inline constexpr double kWavenumberCmPerEv =
    codata::kElementaryCharge / (codata::kPlanck * codata::kSpeedOfLight) / 100.0;
// epsilon (L mol^-1 cm^-1) per unit of a spectrum in f per eV (about 28707).
inline constexpr double kAbsorptivityPerFPerEv =
    1.0 / (kOscillatorStrengthPerAbsorptivity * kWavenumberCmPerEv);

// Molar absorptivity (L mol^-1 cm^-1) of a spectrum value in f per eV. Against wavelength the same
// holds point by point: epsilon is a value at a photon energy, not a density, so no Jacobian.
constexpr double MolarAbsorptivity(double fPerEv) {
    return fPerEv * kAbsorptivityPerFPerEv;
}

std::vector<double> MolarAbsorptivities(const std::vector<double>& fPerEv);

}  // namespace quelvant
