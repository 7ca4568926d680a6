#pragma once

#include <vector>

#include "spectrum/BandShape.h"

namespace quelvant {

// The mapping and sampling state both plots draw through. Each drawing writes every value the
// mapping reads before it maps anything.
struct PlotState {
    double Sigma = 0;                // eV, standard deviation of every band
    BandShape Shape;                 // the profile every band takes; Sigma sets its width
    double EnergyLow = 0;            // eV, right (low-energy) edge of the energy plot
    double EnergyHigh = 0;           // eV, left (high-energy) edge
    std::vector<double> SpectrumEv;  // samples of the last energy drawing
    double SpectrumMin = 0;
    double SpectrumMax = 0;
    double AxisX0 = 0;
    double AxisX1 = 0;
    double AxisYLow = 0;
    double AxisYHigh = 0;
    int PlotWidth = 0;
    int PlotHeight = 0;
};

}  // namespace quelvant
