/*
 * Converts a measured spectrum's x values to photon energy (eV) and to wavelength (nm).
 * SetPhotonEnergies checks and converts every point into a local vector, and only once all have
 * passed does it set the unit, unit name and energies. A thrown Error therefore leaves the
 * spectrum's earlier energies unchanged.
 */
#include "spectrum/MeasuredEnergy.h"

#include <cmath>

#include "common/Error.h"
#include "common/NumberText.h"
#include "common/UnitConversion.h"
#include "spectrum/SpectrumModel.h"

namespace quelvant {

namespace {
constexpr double kNmPerMicrometre = 1000;
}

double PhotonEnergyEv(MeasuredXUnit unit, double x) {
    switch (unit) {
        case MeasuredXUnit::Nanometre:
            return PhotonEnergyOfWavelength(x);
        case MeasuredXUnit::Micrometre:
            // Micrometres become nanometres first (0.5 µm gives 500 nm), so the same wavelength
            // conversion applies.
            return PhotonEnergyOfWavelength(x * kNmPerMicrometre);
        case MeasuredXUnit::Wavenumber:
            return CmToEv(x);
        case MeasuredXUnit::ElectronVolt:
            return x;
    }
    return x;
}

double WavelengthNm(MeasuredXUnit unit, double x) {
    switch (unit) {
        case MeasuredXUnit::Nanometre:
            return x;
        case MeasuredXUnit::Micrometre:
            return x * kNmPerMicrometre;
        case MeasuredXUnit::Wavenumber:
            return CmToNm(x);
        case MeasuredXUnit::ElectronVolt:
            // eV goes to nm by way of wavenumber, using the same conversions as wavenumber input.
            return CmToNm(EvToCm(x));
    }
    return x;
}

void SetPhotonEnergies(MeasuredSpectrum& spectrum, MeasuredXUnit unit) {
    std::vector<double> energies;
    energies.reserve(spectrum.x.size());
    for (std::size_t i = 0; i < spectrum.x.size(); ++i) {
        const double x = spectrum.x[i];
        // Written as !(x > 0) so NaN, which fails every comparison, is rejected too.
        if (!(x > 0))
            throw Error(PointContext(spectrum, i) + "point " + std::to_string(i + 1) +
                        " lies at x = " + std::to_string(x) + " " + std::string(XUnitName(unit)) +
                        ", which is no photon energy of an optical spectrum");
        const double energy = PhotonEnergyEv(unit, x);
        // A positive but tiny x can still give an infinite energy, so the result is checked as
        // well.
        if (!std::isfinite(energy) || !(energy > 0))
            throw Error(PointContext(spectrum, i) + "point " + std::to_string(i + 1) +
                        " lies at x = " + ShortestText(x) + " " + std::string(XUnitName(unit)) +
                        ", which has no finite photon energy");
        energies.push_back(energy);
    }
    spectrum.unit = unit;
    // A unit name already set on the spectrum is kept; only an empty one is filled in.
    if (spectrum.xUnit.empty()) spectrum.xUnit = std::string(XUnitName(unit));
    spectrum.energyEv = std::move(energies);
}

}  // namespace quelvant
