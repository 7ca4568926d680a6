/*
 * Connects a measured spectrum and the energy shift and scale to the session and the plots. A
 * measured spectrum is read, given photon energies with SetPhotonEnergies, and stored in
 * session.Experiment. Every change to it or to session.Transform ends in RedrawForExperiment,
 * which redraws only when states and an energy grid exist. Shift and scale changes all pass
 * through ChangeEnergyTransform, which restores the previous transform when the change or a redraw
 * throws. Similarity and the shift fit read the last energy drawing in session.Plot, so a drawing
 * has to be made before either is used.
 */
#include "shell/ExperimentCommands.h"

#include <filesystem>
#include <map>
#include <utility>

#include "common/Error.h"
#include "common/NumberText.h"
#include "export/ExperimentCsv.h"
#include "input/MeasuredSpectrumFile.h"
#include "shell/Drawing.h"
#include "shell/FileDialogs.h"
#include "spectrum/MeasuredEnergy.h"

namespace quelvant {

namespace {

const MeasuredSpectrum& loadedExperiment(const Session& session) {
    if (!session.Experiment)
        throw Error(
            "No experimental spectrum is loaded: open one with \"Open Experimental Spectrum…\" "
            "first");
    return *session.Experiment;
}

void requireDrawing(const Session& session) {
    // Fewer than two samples, or no states, means there is no drawn grid for the similarity or the
    // fit to work on.
    if (session.Plot.SpectrumEv.size() < 2 || session.Table.StateCount == 0)
        throw Error(
            "There is no computed spectrum to compare yet: load a log and press Draw first");
}

// The parse failure is rethrown so that the message names the field's caption and the text it
// held.
double numberIn(const std::string& text, const char* caption, char sep) {
    try {
        return StrToFloat(text, sep);
    } catch (const Error&) {
        throw Error(std::string("\"") + caption + "\" holds \"" + text +
                    "\", which is not a number");
    }
}

}  // namespace

std::optional<MeasuredSpectrum> ChooseMeasuredSpectrum(Session& session, Host& host) {
    // The last folder is loaded before the dialog and saved only after a choice, so the next
    // dialog starts where this one ended and a cancel saves nothing.
    LoadLastDir(session.Folders);
    const auto chosen = host.prompter.openFile(session.Folders.LastDir);
    if (!chosen) return std::nullopt;
    SaveLastDir(session.Folders, *chosen);
    // A read failure throws here, before the session is touched, so any experiment loaded before
    // stays.
    MeasuredSpectrum measured = ReadMeasuredSpectrumFile(*chosen);
    // Only a file that names no x unit prompts; cancelling that question drops the spectrum
    // already read.
    if (!measured.unit) {
        const auto unit = host.prompter.chooseXUnit(*chosen);
        if (!unit) return std::nullopt;
        measured.unit = unit;
    }
    // Photon energies are set only once the unit is known, whether the file or the user named it.
    SetPhotonEnergies(measured, *measured.unit);
    return measured;
}

void OpenExperimentalSpectrum(Session& session, Host& host) {
    std::optional<MeasuredSpectrum> measured = ChooseMeasuredSpectrum(session, host);
    if (!measured) return;
    // The experiment is replaced only after a complete read, and the redraw then shows it.
    session.Experiment = std::move(measured);
    RedrawForExperiment(session, host);
}

void LoadExperiment(Session& session, const std::string& path, MeasuredXUnit unitWhenUnnamed) {
    MeasuredSpectrum measured = ReadMeasuredSpectrumFile(path);
    // value_or lets a unit named in the file win over unitWhenUnnamed; unlike
    // OpenExperimentalSpectrum, nothing is redrawn here.
    SetPhotonEnergies(measured, measured.unit.value_or(unitWhenUnnamed));
    session.Experiment = std::move(measured);
}

void RemoveExperimentalSpectrum(Session& session, Host& host) {
    session.Experiment.reset();
    RedrawForExperiment(session, host);
}

void SaveExperimentalSpectrumCsv(Session& session, Host& host) {
    const MeasuredSpectrum& measured = loadedExperiment(session);
    const std::string proposed =
        std::filesystem::path(measured.path).stem().string() + "_experiment.csv";
    if (const auto chosen = ChooseFileToSave(session, host, Prompter::SaveDialog::Main, proposed))
        WriteExperimentCsv(*chosen, measured);
}

EnergyTransform ReadEnergyTransform(const std::string& shiftText, const std::string& scaleText,
                                    char decimalSeparator) {
    EnergyTransform transform;
    transform.shift = numberIn(shiftText, "Energy shift (eV)", decimalSeparator);
    transform.scale = numberIn(scaleText, "Energy scale", decimalSeparator);
    // Written as !(scale > 0) so that NaN is refused as well as 0 and negative values.
    if (!(transform.scale > 0))
        throw Error("\"Energy scale\" holds " + scaleText + "; it must be greater than 0");
    return transform;
}

EnergyTransform EnergyTransformIn(const Fields& fields, char decimalSeparator) {
    return ReadEnergyTransform(fields.text(Field::EnergyShift), fields.text(Field::EnergyScale),
                               decimalSeparator);
}

void ChangeEnergyTransform(Session& session, Host& host, bool wavelengthShown,
                           const std::function<void()>& change) {
    // The copy is taken before change runs, so a throw from change, the energy redraw or the
    // wavelength redraw restores it.
    const EnergyTransform before = session.Transform;
    try {
        change();
        RedrawForExperiment(session, host);
        if (wavelengthShown) DrawNm(session, host);
    } catch (...) {
        session.Transform = before;
        throw;
    }
}

void ApplyEnergyTransform(Session& session, Host& host, bool wavelengthShown) {
    ChangeEnergyTransform(session, host, wavelengthShown, [&] {
        session.Transform = EnergyTransformIn(host.fields, session.DecimalSeparator);
    });
}

void FitAndApplyShift(Session& session, Host& host, bool wavelengthShown) {
    const char sep = session.DecimalSeparator;
    double fitted = 0;
    ChangeEnergyTransform(session, host, wavelengthShown, [&] {
        // Only the scale is taken from its field: "0" stands in for the shift text, so a shift
        // field that is no number does not block the fit, while the scale is still required to be
        // above 0.
        session.Transform.scale =
            ReadEnergyTransform("0", host.fields.text(Field::EnergyScale), sep).scale;
        // FitShift already stores the shift in session.Transform; the local copy is kept for
        // writing the field afterwards.
        fitted = FitShift(session).shift;
    });
    // The field is written only after ChangeEnergyTransform returns, so a refused fit leaves
    // "Energy shift (eV)" as it was.
    host.fields.setText(Field::EnergyShift, FloatToStr(fitted, sep));
}

void ResetEnergyTransform(Session& session, Host& host, bool wavelengthShown) {
    // The starting texts use the session's separator, so the reset fields read back through
    // EnergyTransformIn as shift 0 and scale 1.
    const std::map<Field, std::string> start = StartingTexts(session.DecimalSeparator);
    for (const Field field : {Field::EnergyShift, Field::EnergyScale})
        host.fields.setText(field, start.at(field));
    // Applying through the fields keeps the fields and the session's transform in step.
    ApplyEnergyTransform(session, host, wavelengthShown);
}

double CurrentSimilarity(const Session& session) {
    const MeasuredSpectrum& measured = loadedExperiment(session);
    requireDrawing(session);
    // The similarity uses the samples already drawn rather than a new sampling, so it reflects the
    // shift and scale of the last drawing.
    return CosineSimilarity(session.Plot.SpectrumEv, session.Plot.EnergyLow,
                            session.Plot.EnergyHigh, measured);
}

ShiftFit FitShift(Session& session) {
    const MeasuredSpectrum& measured = loadedExperiment(session);
    requireDrawing(session);
    const PlotState& plot = session.Plot;
    // The fit starts from the unmoved table with the current scale, on the last drawing's band,
    // edges and sample count.
    const ShiftFit fit = FitEnergyShift(session.Table, session.Transform.scale, plot.Sigma,
                                        plot.Shape, plot.EnergyLow, plot.EnergyHigh,
                                        static_cast<int>(plot.SpectrumEv.size()), measured);
    session.Transform.shift = fit.shift;
    return fit;
}

ExcitationTable ShownStates(const Session& session) {
    // The returned table is a moved copy; session.Table itself keeps the energies as loaded.
    return TransformedStates(session.Table, session.Transform);
}

void RedrawForExperiment(Session& session, Host& host) {
    // An empty SpectrumEv means nothing has been drawn on the energy plot yet, so there is no
    // present range to redraw in.
    if (session.Table.StateCount == 0 || session.Plot.SpectrumEv.empty()) return;
    ReDraw(session, host);
}

}  // namespace quelvant
