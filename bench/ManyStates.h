#pragma once

#include "input/ExcitationTable.h"
#include "spectrum/PlotState.h"

namespace quelvant::bench {

// A log's states spread evenly over 1.5-9.5 eV with f from 0 to 0.06: the shape the spectrum
// benchmarks share, at any number of states.
inline ExcitationTable ManyStates(int states) {
    ExcitationTable table;
    table.StateCount = states;
    ResizeExcitationTable(table, states);
    for (int i = 1; i <= states; ++i) {
        table.EnergyEv[i] = 1.5 + 8.0 * i / states;
        table.OscStrength[i] = 0.01 * (i % 7);
        table.WavelengthNm[i] = 1239.84198 / table.EnergyEv[i];
    }
    return table;
}

// The main window's starting energy range (10000 to 100000 cm-1) with Sigma 0.2 eV.
inline PlotState StartingPlot() {
    PlotState plot;
    plot.Sigma = 0.2;
    plot.EnergyLow = 1.23984328882287;
    plot.EnergyHigh = 12.3984328882287;
    return plot;
}

}  // namespace quelvant::bench
