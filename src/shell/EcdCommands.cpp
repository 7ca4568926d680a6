/*
 * Builds the ECD (delta-epsilon) spectra, figures, CSV files and similarity scores from the last
 * energy drawing in a session, and loads, removes and shift-fits a measured ECD. Each sampling
 * path first passes requireDrawing. It then takes the shown states and their rotatory strengths
 * for the session's gauge, and sums bands over either the plot's eV edges or the nm fields, using
 * the energy plot's point count. When a measured ECD is loaded, it is appended to the samples.
 * Figures are built from those samples, and DescribeEcdWindow reuses one energy sampling for both
 * picture and similarity when a measured ECD exists. The save commands build their figure or bytes
 * before the dialog opens, and FitEcdShift writes the fitted shift into the session.
 */
#include "shell/EcdCommands.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "common/AtomicFile.h"
#include "common/Error.h"
#include "common/NumberText.h"
#include "common/PhysicalConstants.h"
#include "export/EcdCsv.h"
#include "input/MeasuredSpectrumFile.h"
#include "input/RotatoryStrengths.h"
#include "shell/ExperimentCommands.h"
#include "shell/FieldCatalogue.h"
#include "shell/Fields.h"
#include "shell/FileDialogs.h"
#include "spectrum/MeasuredEnergy.h"

namespace quelvant {

namespace {

// Both tests are needed: states loaded but never drawn leave fewer than two eV samples, and
// samples left from a drawing are refused once the table holds no states.
void requireDrawing(const Session& session) {
    if (session.Table.StateCount == 0 || session.Plot.SpectrumEv.size() < 2)
        throw Error(
            "There is no ECD spectrum yet: load a Gaussian log or ORCA output with rotatory "
            "strengths and press Draw first");
}

// The ECD always has as many points as the last energy drawing, taken from its eV samples rather
// than from a field.
int pointCount(const Session& session) {
    return static_cast<int>(session.Plot.SpectrumEv.size());
}

// The reference points into the session, so it is valid only until EcdExperiment is replaced or
// reset.
const MeasuredSpectrum& loadedEcdExperiment(const Session& session) {
    if (!session.EcdExperiment)
        throw Error(
            "No experimental ECD spectrum is loaded: open one with \"Open Experimental ECD "
            "Spectrum…\" first");
    return *session.EcdExperiment;
}

}  // namespace

EcdStrengths SessionEcdStrengths(const Session& session) {
    return ChooseRotatoryStrengths(session.Table, session.EcdGauge, session.Table.DataFileName);
}

// The edges, Sigma, shape and point count come from the last drawing, not the fields. Strengths
// are chosen for the shown table, so they line up with its states rather than with session.Table.
EcdSamples EcdEnergyWindowSamples(const Session& session, double negligible) {
    requireDrawing(session);
    const PlotState& plot = session.Plot;
    const ExcitationTable shown = ShownStates(session);
    EcdSamples samples = EcdEnergySamples(
        shown, ChooseRotatoryStrengths(shown, session.EcdGauge, session.Table.DataFileName),
        plot.Sigma, plot.Shape, plot.EnergyLow, plot.EnergyHigh, pointCount(session), negligible);
    if (session.EcdExperiment) AddEcdExperiment(samples, *session.EcdExperiment);
    return samples;
}

// Only the nm edges are read from the fields, at call time and with the session's decimal
// separator; Sigma, shape and point count still come from the energy plot.
EcdSamples EcdWavelengthWindowSamples(const Session& session, const Fields& fields,
                                      double negligible) {
    requireDrawing(session);
    const char sep = session.DecimalSeparator;
    const ExcitationTable shown = ShownStates(session);
    EcdSamples samples = EcdWavelengthSamples(
        shown, ChooseRotatoryStrengths(shown, session.EcdGauge, session.Table.DataFileName),
        session.Plot.Sigma, session.Plot.Shape, NumberIn(fields, Field::LeftNm, sep),
        NumberIn(fields, Field::RightNm, sep), pointCount(session), negligible);
    if (session.EcdExperiment) AddEcdExperiment(samples, *session.EcdExperiment);
    return samples;
}

// The two try blocks catch separately. A failure while building the figures or the note becomes
// Notes, leaving any view built before it in place. A failure of the similarity becomes
// Similarity.
EcdWindowContent DescribeEcdWindow(const Session& session, const Fields& fields,
                                   const FigureOptions& options, int rows) {
    EcdWindowContent content;
    std::optional<EcdSamples> energySamples;
    try {
        // With a measured ECD, one full sum (negligible 0) feeds both the energy picture and the
        // similarity, so the score never rests on a spectrum with tails left out.
        if (session.EcdExperiment) energySamples = EcdEnergyWindowSamples(session);
        content.Energy =
            energySamples
                ? EcdWindowFigure(session, fields, *energySamples, EcdAxis::Energy, options)
                : EcdViewFigure(session, fields, EcdAxis::Energy, options, rows);
        content.Wavelength = EcdViewFigure(session, fields, EcdAxis::Wavelength, options, rows);
        const EcdStrengths strengths = SessionEcdStrengths(session);
        content.Notes =
            "Rotatory strengths in the " + std::string(GaugeName(strengths.Used)) + " gauge";
        for (const std::string& line : EcdStrengthNotes(strengths)) content.Notes += '\n' + line;
    } catch (const std::exception& e) {
        content.Notes = e.what();
    }
    // Without a measured ECD, Similarity keeps its default text.
    if (!session.EcdExperiment) return content;
    try {
        // If sampling threw above, energySamples is empty, so CurrentEcdSimilarity samples again
        // and its own error becomes the Similarity text.
        content.Similarity = SignedSimilarityLine(
            energySamples ? EcdSimilarity(session, *energySamples) : CurrentEcdSimilarity(session),
            session.Transform.shift);
    } catch (const std::exception& e) {
        content.Similarity = e.what();
    }
    return content;
}

std::vector<std::string> EcdNotes(const Session& session) {
    return EcdStrengthNotes(SessionEcdStrengths(session));
}

// Samples are taken fresh: over the plot's eV edges for Energy, over the LeftNm/RightNm fields for
// Wavelength.
Figure EcdWindowFigure(const Session& session, const Fields& fields, EcdAxis axis,
                       const FigureOptions& options) {
    return EcdWindowFigure(session, fields,
                           axis == EcdAxis::Energy ? EcdEnergyWindowSamples(session)
                                                   : EcdWavelengthWindowSamples(session, fields),
                           axis, options);
}

// The horizontal range of the figure is read from the fields (LeftEv/RightEv or LeftNm/RightNm),
// not from the samples.
Figure EcdWindowFigure(const Session& session, const Fields& fields, const EcdSamples& samples,
                       EcdAxis axis, const FigureOptions& options) {
    const char sep = session.DecimalSeparator;
    const bool energy = axis == EcdAxis::Energy;
    Figure figure = DescribeEcdFigure(
        samples, axis, NumberIn(fields, energy ? Field::LeftEv : Field::LeftNm, sep),
        NumberIn(fields, energy ? Field::RightEv : Field::RightNm, sep), options);
    figure.Notes = FigureNotes(session);
    return figure;
}

namespace {

// What each band may leave out, of the largest band's peak, and how far the spectrum may then
// move, of a pixel.
constexpr double kPeakFraction = 1e-12;
constexpr double kPixelFraction = 1e-3;

// The samples with every delta-epsilon and measured value `by` further from 0 (by < 0: nearer,
// down to 0).
EcdSamples movedFromZero(EcdSamples samples, double by) {
    // For example, with v = -2, by = 0.5 gives -2.5, and by = -3 gives max(-1, 0) = 0, which keeps
    // the sign as -0.0.
    for (std::vector<double>* values : {&samples.DeltaEpsilon, &samples.Experiment})
        for (double& v : *values) v = std::copysign(std::max(std::fabs(v) + by, 0.0), v);
    return samples;
}

// The comparison is exact, so any change of range or tick choice counts as a different axis.
bool sameAxis(const FigureAxis& a, const FigureAxis& b) {
    return a.From == b.From && a.To == b.To && a.Ticks.Step == b.Ticks.Step &&
           a.Ticks.Major == b.Ticks.Major && a.Ticks.Minor == b.Ticks.Minor;
}

}  // namespace

// Tails are left out only for Gaussian bands with rows > 0. The threshold is 1e-12 times the
// largest |weight| times one band's peak. For example, with a largest weight of 50, a peak of 1
// and 100 states, the bound is 5e-11 × 100 = 5e-9. On an axis spanning 10 over 500 rows, one pixel
// is 0.02, so the limit is 2e-5 and the bound passes.
Figure EcdViewFigure(const Session& session, const Fields& fields, EcdAxis axis,
                     const FigureOptions& options, int rows) {
    const bool energy = axis == EcdAxis::Energy;
    const auto samplesOf = [&](double negligible) {
        return energy ? EcdEnergyWindowSamples(session, negligible)
                      : EcdWavelengthWindowSamples(session, fields, negligible);
    };
    const PlotState& plot = session.Plot;
    if (plot.Shape.Profile == BandProfile::Gaussian && rows > 0) {
        requireDrawing(session);
        const ExcitationTable shown = ShownStates(session);
        const std::vector<double> weights = DeltaEpsilonWeights(
            shown, ChooseRotatoryStrengths(shown, session.EcdGauge, session.Table.DataFileName));
        double largestWeight = 0;
        for (const double w : weights) largestWeight = std::max(largestWeight, std::fabs(w));
        const double negligible = kPeakFraction * largestWeight *
                                  std::fabs(BandProfileValue(plot.Shape, plot.Sigma, 0, 0));
        // A threshold that is zero (all weights 0, or a band peak of 0) or not finite falls
        // through to the full sum.
        if (std::isfinite(negligible) && negligible > 0) {
            const EcdSamples samples = samplesOf(negligible);
            Figure figure = EcdWindowFigure(session, fields, samples, axis, options);
            // Each state can leave out at most `negligible` at a point, so the sum at a point is
            // off by at most this much.
            const double error = negligible * shown.StateCount;
            const double pixel = std::fabs(figure.Left.To - figure.Left.From) / rows;
            // The figure is kept only if shifting every value by the bound, outward and then
            // inward, yields the same left axis. Otherwise the truncation could change the range
            // or ticks, and the full sum is used.
            if (error <= kPixelFraction * pixel &&
                sameAxis(figure.Left, EcdWindowFigure(session, fields,
                                                      movedFromZero(samples, error), axis, options)
                                          .Left) &&
                sameAxis(figure.Left, EcdWindowFigure(session, fields,
                                                      movedFromZero(samples, -error), axis, options)
                                          .Left))
                return figure;
        }
    }
    // The full sum is used for non-Gaussian profiles, for rows <= 0 and for every rejected
    // truncation.
    return EcdWindowFigure(session, fields, samplesOf(0), axis, options);
}

// The CSV always follows the energy grid, whatever view is shown.
std::string EcdCsvFile(const Session& session) {
    return EcdCsvText(EcdEnergyWindowSamples(session));
}

std::string StatesCsvFile(const Session& session) {
    if (session.Table.StateCount == 0)
        throw Error("There are no states to save yet: open a log or a wavelength/f table first");
    // Of an ensemble, the conformer shown, with its own f and R as its output prints them: the
    // weighted table holds no state any output printed.
    if (session.Conformers && session.Conformers->Shown < session.Conformers->Conformers.size())
        return StatesCsvText(session.Conformers->Conformers[session.Conformers->Shown].Table);
    // Without an ensemble, or with Shown outside the conformer list, the loaded table is written.
    return StatesCsvText(session.Table);
}

void SaveEcdFigure(Session& session, Host& host, EcdAxis axis, const FigureOptions& options,
                   const FigureFileWriter& write) {
    // Refused before the dialog, so that nothing is asked for in vain.
    const Figure figure = EcdWindowFigure(session, host.fields, axis, options);
    const char* suffix = axis == EcdAxis::Energy ? "_ecd_energy.svg" : "_ecd_wavelength.svg";
    if (const auto chosen =
            ChooseFileToSave(session, host, Prompter::SaveDialog::EcdFigure,
                             ProposedOutputName(session.Table.DataFileName, suffix)))
        write(figure, *chosen);
}

void SaveEcdCsv(Session& session, Host& host) {
    // An error in building the bytes stops the command before any dialog opens. A cancelled dialog
    // writes nothing.
    const std::string bytes = EcdCsvFile(session);
    if (const auto chosen =
            ChooseFileToSave(session, host, Prompter::SaveDialog::EcdCsv,
                             ProposedOutputName(session.Table.DataFileName, "_ecd.csv")))
        WriteFileAtomically(*chosen, bytes);
}

void SaveStatesCsv(Session& session, Host& host) {
    // The same order as SaveEcdCsv: the bytes first, then the dialog, then the write.
    const std::string bytes = StatesCsvFile(session);
    if (const auto chosen =
            ChooseFileToSave(session, host, Prompter::SaveDialog::StatesCsv,
                             ProposedOutputName(session.Table.DataFileName, "_states.csv")))
        WriteFileAtomically(*chosen, bytes);
}

void OpenExperimentalEcd(Session& session, Host& host) {
    // An empty result leaves the previously loaded experiment in place.
    if (std::optional<MeasuredSpectrum> measured = ChooseMeasuredSpectrum(session, host))
        session.EcdExperiment = std::move(measured);
}

void LoadEcdExperiment(Session& session, const std::string& path, MeasuredXUnit unitWhenUnnamed) {
    // A read error leaves the function here, before the session is touched, so the old experiment
    // stays loaded.
    MeasuredSpectrum measured = ReadMeasuredSpectrumFile(path);
    // The unit named in the file wins; unitWhenUnnamed applies only when the file names none.
    SetPhotonEnergies(measured, measured.unit.value_or(unitWhenUnnamed));
    session.EcdExperiment = std::move(measured);
}

void RemoveExperimentalEcd(Session& session) {
    session.EcdExperiment.reset();
}

double CurrentEcdSimilarity(const Session& session) {
    // Called only for its check, so a missing experiment is reported before sampling can report a
    // missing drawing.
    loadedEcdExperiment(session);
    return EcdSimilarity(session, EcdEnergyWindowSamples(session));
}

double EcdSimilarity(const Session& session, const EcdSamples& energySamples) {
    return CosineSimilarity(energySamples.DeltaEpsilon, session.Plot.EnergyLow,
                            session.Plot.EnergyHigh, loadedEcdExperiment(session));
}

// The experiment is checked before the drawing. Each R is divided by
// kRotatoryStrengthPerDeltaEpsilon, and the fit takes session.Table with the transform's scale.
ShiftFit FitEcdShift(Session& session) {
    const MeasuredSpectrum& measured = loadedEcdExperiment(session);
    requireDrawing(session);
    const EcdStrengths strengths = SessionEcdStrengths(session);
    std::vector<double> perEv(strengths.R.size());
    for (std::size_t i = 0; i < perEv.size(); ++i)
        perEv[i] = strengths.R[i] / kRotatoryStrengthPerDeltaEpsilon;
    const PlotState& plot = session.Plot;
    const ShiftFit fit =
        FitSignedEnergyShift(session.Table, perEv, session.Transform.scale, plot.Sigma, plot.Shape,
                             plot.EnergyLow, plot.EnergyHigh, pointCount(session), measured);
    // The shift is stored only after the fit returns, so a fit that throws leaves it unchanged.
    session.Transform.shift = fit.shift;
    return fit;
}

void FitAndApplyEcdShift(Session& session, Host& host, bool wavelengthShown) {
    double fitted = 0;
    ChangeEnergyTransform(session, host, wavelengthShown,
                          [&] { fitted = FitEcdShift(session).shift; });
    // Reached only when ChangeEnergyTransform returns, so a refused fit or redraw leaves the
    // "Energy shift" field as it was.
    host.fields.setText(Field::EnergyShift, FloatToStr(fitted, session.DecimalSeparator));
}

}  // namespace quelvant
