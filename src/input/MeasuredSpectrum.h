#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelvant {

// The x quantities a measured optical spectrum may come in; each has a photon energy.
enum class MeasuredXUnit { Nanometre, Micrometre, Wavenumber, ElectronVolt };

// No measured spectrum holds more points than this; a file that asks for more is refused before
// the reader takes memory for them.
inline constexpr std::size_t kMaxMeasuredPoints = 10'000'000;

// The first point read from a line of the file, so that a message about a point names its line.
struct PointLine {
    std::size_t point = 0;
    long line = 0;
};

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
    bool epsilon = false;               // intensity is the molar absorption coefficient epsilon
    std::vector<double> energyEv;       // photon energy of each point
    std::vector<PointLine> lineStarts;  // in point order; empty for a spectrum made in memory
};

// The line of the file a point was read from, or 0 when the spectrum does not say.
long LineOfPoint(const MeasuredSpectrum& spectrum, std::size_t point);

// The opening of a message about a line of a measured spectrum's file, its text read again and
// quoted (`path, line N ("text"): `); without the quote when the line cannot be read again.
std::string MeasuredLineContext(const std::string& path, long line);

// The same for a point of the spectrum.
std::string PointContext(const MeasuredSpectrum& spectrum, std::size_t point);

// Refuses, naming the file and line, a spectrum with an x, y or intensity value that is not a
// finite number (`conversions` says what made the values from the file's numbers), and a
// spectrum of fewer than two distinct x values, which spans no range.
void RequireUsableValues(const MeasuredSpectrum& spectrum, const std::string& conversions);

// The x unit a column header names by one of its words ("nm", "um", "eV", "cm-1", "1/cm"),
// if any.
std::optional<MeasuredXUnit> HeaderXUnit(std::string_view header);

// "nm", "um", "cm-1" or "eV".
std::string_view XUnitName(MeasuredXUnit unit);

// Sets intensity and epsilon from y and yUnit: a y unit naming the logarithm of epsilon
// ("LOGARITHM EPSILON", "LOG(EPSILON)") gives epsilon = 10^y; any other y is taken as it is.
void SetIntensity(MeasuredSpectrum& spectrum);

}  // namespace quelvant
