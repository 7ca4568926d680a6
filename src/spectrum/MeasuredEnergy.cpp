#include "spectrum/MeasuredEnergy.h"

#include <cctype>

#include "common/Error.h"
#include "input/MeasuredSpectrumFile.h"
#include "spectrum/SpectrumModel.h"
#include "spectrum/UnitConversion.h"

namespace quelvant {

namespace {
constexpr double kNmPerMicrometre = 1000;
}

double PhotonEnergyEv(MeasuredXUnit unit, double x) {
    switch (unit) {
        case MeasuredXUnit::Nanometre:
            return PhotonEnergyOfWavelength(x);
        case MeasuredXUnit::Micrometre:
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
            return CmToNm(EvToCm(x));
    }
    return x;
}

void SetPhotonEnergies(MeasuredSpectrum& spectrum, MeasuredXUnit unit) {
    std::vector<double> energies;
    energies.reserve(spectrum.x.size());
    for (std::size_t i = 0; i < spectrum.x.size(); ++i) {
        const double x = spectrum.x[i];
        if (!(x > 0))
            throw Error(spectrum.path + ": point " + std::to_string(i + 1) +
                        " lies at x = " + std::to_string(x) + " " + std::string(XUnitName(unit)) +
                        ", which is no photon energy of an optical spectrum");
        energies.push_back(PhotonEnergyEv(unit, x));
    }
    spectrum.unit = unit;
    if (spectrum.xUnit.empty()) spectrum.xUnit = std::string(XUnitName(unit));
    spectrum.energyEv = std::move(energies);
}

MeasuredSpectrum LoadMeasuredSpectrum(const std::string& path, MeasuredXUnit unitWhenUnnamed) {
    MeasuredSpectrum spectrum = ReadMeasuredSpectrumFile(path);
    SetPhotonEnergies(spectrum, spectrum.unit.value_or(unitWhenUnnamed));
    return spectrum;
}

MeasuredXUnit MeasuredXUnitOption(std::string_view text) {
    std::string key;
    for (char c : text) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (key == "nm") return MeasuredXUnit::Nanometre;
    if (key == "ev") return MeasuredXUnit::ElectronVolt;
    if (key == "cm") return MeasuredXUnit::Wavenumber;
    throw Error("The unit of the experimental spectrum is \"" + std::string(text) +
                "\"; it must be nm, ev or cm");
}

}  // namespace quelvant
