#pragma once

#include <vector>

#include "spectrum/Figure.h"
#include "spectrum/SpectrumModel.h"
#include "spectrum/WavelengthPlot.h"
#include "support/StateTables.h"

namespace quelvant::test {

// Three states at 3.2, 4.4 and 5.6 eV (387, 282 and 221 nm) with f 0.15, 0.9 and 0.35.
inline ExcitationTable ThreeStates() {
    ExcitationTable t = StatesAtEnergies({{3.2, 0.15}, {4.4, 0.9}, {5.6, 0.35}});
    for (int i = 1; i <= t.StateCount; ++i) t.WavelengthNm[i] = 1239.84198 / t.EnergyEv[i];
    return t;
}

// The three states sampled by the energy window from 2.5 to 6.5 eV, 300 points, Sigma 0.3 eV.
inline SpectrumSamples ThreeStatesEnergySamples() {
    const ExcitationTable table = ThreeStates();
    PlotState plot;
    plot.Sigma = 0.3;
    plot.EnergyLow = 2.5;
    plot.EnergyHigh = 6.5;
    SampleSpectrum(plot, table, 300);
    return EnergySpectrumSamples(table, plot.Sigma, {}, plot.EnergyLow, plot.EnergyHigh,
                                 plot.SpectrumEv);
}

// The energy window showing 6.5 eV on the left down to 2.5 eV, 0 to 3.5 f per eV, Sigma 0.3 eV.
inline Figure EnergyFigure(const FigureOptions& options) {
    return DescribeEnergyFigure(ThreeStatesEnergySamples(), {6.5, 2.5, 0, 3.5}, options);
}

// The wavelength window showing 180 to 450 nm, 0 to 2.5 f per eV.
inline Figure WavelengthFigure(const FigureOptions& options) {
    const ExcitationTable table = ThreeStates();
    const WavelengthView view{180, 450, 0, 2.5, 271};
    const WavelengthSpectrum nm = ComputeWavelengthSpectrum(table, 0.3, {}, view.grid());
    const SpectrumSamples samples =
        WavelengthSpectrumSamples(table, 0.3, {}, view.nmMin, view.nmMax, nm.SpectrumNm);
    return DescribeWavelengthFigure(samples, {180, 450, 0, 2.5}, options);
}

}  // namespace quelvant::test
