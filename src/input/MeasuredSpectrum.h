#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelvant {

// The x quantities a measured optical spectrum may come in; each has a photon energy.
enum class MeasuredXUnit { Nanometre, Micrometre, Wavenumber, ElectronVolt };

// A spectrum read from a spectrometer's file. x and y are the file's values after its factors, in
// the file's own units, in the file's order; the photon energies are filled in once the x unit is
// known (see spectrum/MeasuredEnergy.h).
struct MeasuredSpectrum {
    std::string path;
    std::vector<double> x;
    std::vector<double> y;
    std::string xUnit;  // as the file names it ("NANOMETERS", "nm"); empty when it names none
    std::string yUnit;
    std::optional<MeasuredXUnit> unit;  // empty: the file does not say, someone must be asked
    // y as an absorption measure: y itself, or 10^y when the file gives the logarithm of epsilon.
    std::vector<double> intensity;
    bool epsilon = false;          // intensity is the molar absorption coefficient epsilon
    std::vector<double> energyEv;  // photon energy of each point
};

// The x unit a JCAMP-DX ##XUNITS value names ("NANOMETERS", "MICROMETERS", "1/CM", "EV", ...).
// A unit of another kind of spectrum (HZ, PPM, SECONDS, M/Z, ...) is an Error saying that the file
// is not an optical spectrum; `where` names the file and line for the message.
MeasuredXUnit JcampXUnit(std::string_view value, const std::string& where);

// The x unit a column header names by one of its words ("nm", "um", "eV", "cm-1", "1/cm"),
// if any.
std::optional<MeasuredXUnit> HeaderXUnit(std::string_view header);

// "nm", "um", "cm-1" or "eV".
std::string_view XUnitName(MeasuredXUnit unit);

// Sets intensity and epsilon from y and yUnit: a y unit naming the logarithm of epsilon
// ("LOGARITHM EPSILON", "LOG(EPSILON)") gives epsilon = 10^y; any other y is taken as it is.
void SetIntensity(MeasuredSpectrum& spectrum);

}  // namespace quelvant
