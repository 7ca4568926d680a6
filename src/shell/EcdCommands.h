#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/FigureCommands.h"
#include "shell/Session.h"
#include "spectrum/EcdFigure.h"
#include "spectrum/EcdSamples.h"
#include "spectrum/Similarity.h"

namespace quelvant {

// The ECD spectrum follows the energy plot: the grid, range, points and Sigma of its last drawing,
// and the states as the plots show them (moved by the shift and scale of the comparison). With
// nothing drawn yet, or states without rotatory strengths, it is an Error.
EcdStrengths SessionEcdStrengths(const Session& session);
// `negligible` as SumBands takes it.
EcdSamples EcdEnergyWindowSamples(const Session& session, double negligible = 0);
// Over the wavelength range of the main window's fields, with the energy plot's points.
EcdSamples EcdWavelengthWindowSamples(const Session& session, const Fields& fields,
                                      double negligible = 0);

// What the ECD window and the batch say besides the spectrum: the gauge used when the output
// lacks the one asked for, and the states without R.
std::vector<std::string> EcdNotes(const Session& session);

// The ECD figure of the energy or the wavelength view, over the range of the main window.
Figure EcdWindowFigure(const Session& session, const Fields& fields, EcdAxis axis,
                       const FigureOptions& options);
// The same from that view's samples, already taken (EcdEnergyWindowSamples or
// EcdWavelengthWindowSamples).
Figure EcdWindowFigure(const Session& session, const Fields& fields, const EcdSamples& samples,
                       EcdAxis axis, const FigureOptions& options);
// The same as the window shows it, `rows` screen pixels high, its Gaussian bands summed without
// the far tails that move it by no thousandth of a pixel; where leaving them out could show (bands
// that cancel to a spectrum far below their peaks, a largest value at the edge of a tick step),
// summed in full.
Figure EcdViewFigure(const Session& session, const Fields& fields, EcdAxis axis,
                     const FigureOptions& options, int rows);

// What the ECD window shows: its two views, `rows` screen pixels high, the note on the rotatory
// strengths used, and the similarity to the measured ECD. With a measured ECD the energy view's
// full spectrum serves its picture and the similarity alike; otherwise each view sums only what its
// picture shows (EcdViewFigure). What stops the pictures takes the note's place and what stops the
// similarity takes its place; neither stops the other.
struct EcdWindowContent {
    std::optional<Figure> Energy;
    std::optional<Figure> Wavelength;
    std::string Notes;
    std::string Similarity = "no experimental ECD spectrum loaded";
};
EcdWindowContent DescribeEcdWindow(const Session& session, const Fields& fields,
                                   const FigureOptions& options, int rows);

// The bytes of the ECD CSV (over the energy grid) and of the states CSV (of an ensemble: the
// conformer shown).
std::string EcdCsvFile(const Session& session);
std::string StatesCsvFile(const Session& session);

// The ECD window's "Save Figure..." (the view chosen) and "Save Spectrum as CSV...", and "Save
// States as CSV…": the save dialog, then the file.
void SaveEcdFigure(Session& session, Host& host, EcdAxis axis, const FigureOptions& options,
                   const FigureFileWriter& write);
void SaveEcdCsv(Session& session, Host& host);
void SaveStatesCsv(Session& session, Host& host);

// "Open Experimental ECD Spectrum…": as for the absorption experiment; cancelling or a file that
// cannot be read leaves the measured ECD loaded before.
void OpenExperimentalEcd(Session& session, Host& host);
void LoadEcdExperiment(Session& session, const std::string& path, MeasuredXUnit unitWhenUnnamed);
void RemoveExperimentalEcd(Session& session);

// The signed similarity of the ECD spectrum over the energy grid to the measured ECD, at the
// session's shift; and the fit of the shift that maximises |S| (the session's shift becomes it;
// the caller redraws).
double CurrentEcdSimilarity(const Session& session);
// The same from the energy view's samples, already taken (EcdEnergyWindowSamples).
double EcdSimilarity(const Session& session, const EcdSamples& energySamples);
ShiftFit FitEcdShift(Session& session);
// The ECD window's "Fit shift": the fit, written into "Energy shift (eV)", and the plots drawn
// again with it (the wavelength plot when wavelengthShown); refused as a whole when the redraw
// fails.
void FitAndApplyEcdShift(Session& session, Host& host, bool wavelengthShown);

}  // namespace quelvant
