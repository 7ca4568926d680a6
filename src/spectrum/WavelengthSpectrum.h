#pragma once

#include <vector>

namespace quelvant {

// The spectrum last computed against wavelength, with its grid: NmPointCount points evenly from
// NmLow to NmHigh (nm). All four change together, only when the wavelength plot is computed.
struct WavelengthSpectrum {
    std::vector<double> SpectrumNm;
    int NmPointCount = 0;
    double NmLow = 0;
    double NmHigh = 0;
};

}  // namespace quelvant
