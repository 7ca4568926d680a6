#pragma once

#include <functional>
#include <optional>
#include <string>

#include "input/MeasuredSpectrum.h"
#include "shell/Session.h"
#include "spectrum/EnergyTransform.h"
#include "spectrum/Similarity.h"

namespace quelvant {

// "Open Experimental Spectrum…": the open dialog, then, for a text file whose header names no x
// unit, the question for it. Cancelling either leaves everything as it was; so does a file that
// cannot be read (the Error says why), the experiment loaded before staying on the plots.
void OpenExperimentalSpectrum(Session& session, Host& host);

// The open dialog and, for a text file whose header names no x unit, the question for it; the
// spectrum read with its photon energies, or nothing when either was cancelled.
std::optional<MeasuredSpectrum> ChooseMeasuredSpectrum(Session& session, Host& host);

// Reads the file and makes it the session's experiment; unitWhenUnnamed serves a text file whose
// header names no unit.
void LoadExperiment(Session& session, const std::string& path, MeasuredXUnit unitWhenUnnamed);

// "Remove Experimental Spectrum".
void RemoveExperimentalSpectrum(Session& session, Host& host);

// "Save Experimental Spectrum as CSV…": the measured spectrum as read.
void SaveExperimentalSpectrumCsv(Session& session, Host& host);

// The shift and scale typed into "Energy shift (eV)" and "Energy scale", in the decimal
// separator of the session. A scale of 0 or less is an Error naming the field.
EnergyTransform ReadEnergyTransform(const std::string& shiftText, const std::string& scaleText,
                                    char decimalSeparator);

// The shift and scale as "Energy shift (eV)" and "Energy scale" hold them.
EnergyTransform EnergyTransformIn(const Fields& fields, char decimalSeparator);

// Runs change (which sets the session's shift or scale), then the redraws of the energy plot and,
// when wavelengthShown, of the wavelength plot; if anything fails the session's shift and scale
// are put back.
void ChangeEnergyTransform(Session& session, Host& host, bool wavelengthShown,
                           const std::function<void()>& change);

// The comparison window's commands. Each redraws the energy plot, and the wavelength plot when
// wavelengthShown; a shift or scale that cannot be drawn (a field that is no number, a state moved
// to 0 eV or below) is refused as a whole, the session keeping the shift and scale it had.
// "Apply": the fields' shift and scale.
void ApplyEnergyTransform(Session& session, Host& host, bool wavelengthShown);
// "Fit shift": the best shift for the scale in its field, written into "Energy shift (eV)".
void FitAndApplyShift(Session& session, Host& host, bool wavelengthShown);
// "Reset": shift 0 and scale 1, as if nothing had been set.
void ResetEnergyTransform(Session& session, Host& host, bool wavelengthShown);

// The similarity of the last energy drawing (its samples, with the shift and scale it was drawn
// with) to the experiment.
double CurrentSimilarity(const Session& session);

// The best "Energy shift (eV)" for the grid, Sigma and "Energy scale" of the last energy drawing;
// the session's shift becomes it. The caller redraws.
ShiftFit FitShift(Session& session);

// The states as the plots, spectrum files, CSV files and figures show them: moved by the session's
// shift and scale (the listing and the ESI table keep the table's own).
ExcitationTable ShownStates(const Session& session);

// Draws the energy plot again in its present vertical range, so that it shows the experiment and
// the shift and scale as they are now; with no states loaded there is nothing to redraw.
void RedrawForExperiment(Session& session, Host& host);

}  // namespace quelvant
