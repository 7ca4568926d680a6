/*
 * Fills the three columns of a SampleGrid point by point, from either an energy window or a
 * wavelength window, and converts each point into the other two units so that the columns stay
 * aligned by index.
 */
#include "spectrum/SampleGrid.h"

#include <cmath>

#include "common/UnitConversion.h"
#include "spectrum/SpectrumModel.h"

namespace quelvant {

SampleGrid EnergySampleGrid(double low, double high, int n) {
    SampleGrid grid;
    for (int k = 0; k < n; ++k) {
        const double e = GridEnergy(low, high, k, n);
        const double wavenumber = EvToCm(e);
        grid.EnergyEv.push_back(e);
        grid.WavenumberCm.push_back(wavenumber);
        // A zero wavenumber has no wavelength, so NaN is pushed here to keep this column as long
        // as the other two.
        grid.WavelengthNm.push_back(wavenumber == 0 ? std::nan("") : CmToNm(wavenumber));
    }
    return grid;
}

SampleGrid WavelengthSampleGrid(double nmLow, double nmHigh, int n) {
    SampleGrid grid;
    for (int j = 0; j < n; ++j) {
        const double nm = GridWavelength(nmLow, nmHigh, j, n);
        grid.WavelengthNm.push_back(nm);
        grid.EnergyEv.push_back(PhotonEnergyOfWavelength(nm));
        grid.WavenumberCm.push_back(NmToCm(nm));
    }
    return grid;
}

}  // namespace quelvant
