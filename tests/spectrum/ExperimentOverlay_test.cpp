/*
 * Tests how a measured spectrum is laid over the computed one. It checks the largest measured
 * value inside an energy range, given in either order, and the factor that brings that value to
 * the computed peak. It also checks the polylines painted against an energy axis or a wavelength
 * axis. Each spectrum passes through SetPhotonEnergies first, so its points carry photon energies.
 */
#include "spectrum/ExperimentOverlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "spectrum/MeasuredEnergy.h"
#include "support/RecordingCanvas.h"

namespace quelvant {
namespace {

// x is already in eV; y and intensity get the same values, and SetPhotonEnergies derives the
// energies from x.
MeasuredSpectrum InEv(std::vector<double> energies, std::vector<double> intensity) {
    MeasuredSpectrum s;
    s.x = energies;
    s.y = intensity;
    s.intensity = intensity;
    SetPhotonEnergies(s, MeasuredXUnit::ElectronVolt);
    return s;
}

TEST(OverlayScale, MatchesTheLargestValuesInsideTheRange) {
    const MeasuredSpectrum s = InEv({1, 2, 3, 4}, {5, 9, 7, 100});
    EXPECT_EQ(MeasuredMaxInRange(s, 3.5, 1.5), 9);  // either order, the 100 at 4 eV is outside
    EXPECT_EQ(MeasuredMaxInRange(s, 2, 3), 9);      // ends included
    EXPECT_FALSE(MeasuredMaxInRange(s, 5, 6).has_value());
    // Scale = computed peak / largest measured value in range = 3 / 9.
    EXPECT_DOUBLE_EQ(OverlayScale(s, 1.5, 3.5, 3), 3.0 / 9);
    // With nothing measured in range, the factor is 1 and the values stay as measured.
    EXPECT_EQ(OverlayScale(s, 5, 6, 3), 1);                         // nothing to match
    EXPECT_DOUBLE_EQ(OverlayScale(s, 1.5, 3.5, 3, true), 3.0 / 9);  // not measured in epsilon

    // A spectrum measured in epsilon is left unscaled when the epsilon flag is passed as true, and
    // is scaled like any other when it is false.
    MeasuredSpectrum epsilon = s;
    epsilon.epsilon = true;
    EXPECT_EQ(OverlayScale(epsilon, 1.5, 3.5, 3, true), 1);
    EXPECT_DOUBLE_EQ(OverlayScale(epsilon, 1.5, 3.5, 3, false), 3.0 / 9);
    EXPECT_EQ(LargestSample({1, 7, 3}), 7);
    EXPECT_FALSE(LargestSample({}).has_value());
}

TEST(PaintEnergyOverlay, JoinsThePointsInsideTheRangeInOrderOfEnergy) {
    PlotState plot;
    plot.EnergyLow = plot.AxisX0 = 1;
    plot.EnergyHigh = plot.AxisX1 = 5;
    plot.PlotWidth = 400;
    plot.AxisYLow = 0;
    plot.AxisYHigh = 10;
    plot.PlotHeight = 100;
    test::RecordingCanvas canvas(400, 100);
    // With high energies on the left, column = (5 - E) / 4 * 400 and row = (10 - 2y) * 10. The 6
    // eV point is dropped, and the rest are joined in rising energy: 2 eV -> (300,60), 3 eV ->
    // (200,0), 4 eV -> (100,20).
    PaintEnergyOverlay(canvas, plot, InEv({6, 4, 2, 3}, {1, 4, 2, 5}), 2);
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"pen 0,0,0", "width 1", "move 300,60",
                                                      "line 200,0", "line 100,20"}));
}

TEST(PaintWavelengthOverlay, DrawsAgainstWavelength) {
    MeasuredSpectrum s;
    s.x = {500, 300, 400};
    s.y = s.intensity = {1, 2, 3};
    SetPhotonEnergies(s, MeasuredXUnit::Nanometre);
    WavelengthView view;
    view.nmMin = 350;
    view.nmMax = 600;
    PlotState plot;
    plot.AxisX0 = 350;
    plot.AxisX1 = 600;
    plot.PlotWidth = 250;
    plot.AxisYHigh = 10;
    plot.PlotHeight = 100;
    test::RecordingCanvas canvas(250, 100);
    // Column = nm - 350 and row = (10 - y) * 10. 300 nm lies outside the view, and 400 nm ->
    // (50,70) is joined to 500 nm -> (150,90).
    PaintWavelengthOverlay(canvas, plot, view, s, 1);
    EXPECT_EQ(canvas.calls,
              (std::vector<std::string>{"pen 0,0,0", "width 1", "move 50,70", "line 150,90"}));
}

}  // namespace
}  // namespace quelvant
