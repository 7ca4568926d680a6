/*
 * Builds the data behind the saved spectra, both figures and CSV files, from the session's last
 * drawings. Energy-window samples come from the moved states on the last eV grid, and
 * wavelength-window samples from the session's own nm states and grid. Either set gets the
 * measured spectrum added while one is loaded. A figure pairs those samples with axis ranges read
 * from the window's fields and with notes on the ensemble, band and transform. The figure saves
 * build the figure before the dialog opens, so a missing spectrum or a field that is no number is
 * refused first.
 */
#include "shell/FigureCommands.h"

#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>

#include "common/Error.h"
#include "export/SpectrumCsv.h"
#include "shell/ExperimentCommands.h"
#include "shell/FieldCatalogue.h"
#include "shell/Fields.h"
#include "shell/FileDialogs.h"
#include "spectrum/EnergyTransform.h"
#include "spectrum/ExperimentOverlay.h"

namespace quelvant {

namespace {

void requireSpectrum(const SpectrumSamples& samples, const char* window) {
    // An empty Total means that window has no drawing yet; the Error names which window.
    if (samples.Total.empty())
        throw Error(std::string("There is no ") + window +
                    " spectrum to draw yet: open a log or a wavelength/f table first");
}

FigureView viewIn(const Fields& fields, char sep, Field left, Field right, Field bottom,
                  Field top) {
    // The braced values go in FigureView's member order: left, right, bottom, top. Each read
    // throws, naming its field, when the field's text is not a number.
    return {NumberIn(fields, left, sep), NumberIn(fields, right, sep),
            NumberIn(fields, bottom, sep), NumberIn(fields, top, sep)};
}

// What a reader of the figure needs to know beyond its axes: the ensemble the spectrum averages,
// the band shape and width it was drawn with and, while one is set, the energy shift and scale.
std::vector<std::string> FigureNotes(const Session& session, double sigma, const BandShape& shape) {
    std::vector<std::string> notes;
    // The ensemble note comes first, so the notes read ensemble, then band, then transform.
    if (session.Conformers) notes.push_back(EnsembleNote(*session.Conformers));
    // When BandShapeNote gives nothing, the figure still states Gaussian bands with their width.
    // %g drops trailing zeros, so a sigma of 0.20 is written as 0.2.
    if (std::string band = BandShapeNote(shape, sigma); !band.empty())
        notes.push_back(std::move(band));
    else {
        // 64 bytes holds the fixed text plus any %g number, and snprintf cuts the output to the
        // buffer in any case.
        char gaussian[64];
        std::snprintf(gaussian, sizeof gaussian, "Gaussian bands, \xCF\x83 = %g eV", sigma);
        notes.emplace_back(gaussian);
    }
    if (std::string moved = EnergyTransformNote(session.Transform); !moved.empty())
        notes.push_back(std::move(moved));
    return notes;
}

}  // namespace

// This public form adds no fallback band note and no transform note: it gives only the ensemble
// and a band shape that has a note of its own, read from session.Plot.
std::vector<std::string> FigureNotes(const Session& session) {
    std::vector<std::string> notes;
    if (session.Conformers) notes.push_back(EnsembleNote(*session.Conformers));
    if (std::string shape = BandShapeNote(session.Plot.Shape, session.Plot.Sigma); !shape.empty())
        notes.push_back(std::move(shape));
    return notes;
}

// The samples carry the states where the plots draw them (shifted and scaled) and, while one is
// loaded, the measured spectrum as the plots overlay it.
SpectrumSamples EnergyWindowSamples(const Session& session, StateBandsWanted bands) {
    const PlotState& plot = session.Plot;
    SpectrumSamples samples =
        EnergySpectrumSamples(ShownStates(session), plot.Sigma, plot.Shape, plot.EnergyLow,
                              plot.EnergyHigh, plot.SpectrumEv, bands);
    // The experiment is added only when there are computed samples, so an experiment on its own
    // yields no samples and requireSpectrum still refuses.
    if (session.Experiment && !samples.Total.empty()) AddExperiment(samples, *session.Experiment);
    return samples;
}

SpectrumSamples WavelengthWindowSamples(const Session& session, StateBandsWanted bands) {
    const WavelengthSpectrum& nm = session.Nm;
    // The wavelength window uses its own session members for states, sigma and shape, not the
    // energy plot's, so the samples match what was last drawn in nm.
    SpectrumSamples samples =
        WavelengthSpectrumSamples(session.NmStates, session.NmSigma, session.NmShape, nm.NmLow,
                                  nm.NmHigh, nm.SpectrumNm, bands);
    if (session.Experiment && !samples.Total.empty()) AddExperiment(samples, *session.Experiment);
    return samples;
}

Figure EnergyWindowFigure(const Session& session, const Fields& fields,
                          const FigureOptions& options) {
    // The samples are checked before any axis field is read, so an empty drawing is reported by
    // window name rather than by a field.
    SpectrumSamples samples = EnergyWindowSamples(session, StateBandsIf(options.Bands));
    requireSpectrum(samples, "energy");
    Figure figure =
        DescribeEnergyFigure(std::move(samples),
                             viewIn(fields, session.DecimalSeparator, Field::LeftEv, Field::RightEv,
                                    Field::SpectrumBottom, Field::SpectrumTop),
                             options);
    // The notes use the same sigma and shape the samples were drawn with.
    figure.Notes = FigureNotes(session, session.Plot.Sigma, session.Plot.Shape);
    return figure;
}

Figure WavelengthWindowFigure(const Session& session, const Fields& fields,
                              const FigureOptions& options) {
    SpectrumSamples samples = WavelengthWindowSamples(session, StateBandsIf(options.Bands));
    requireSpectrum(samples, "wavelength");
    Figure figure = DescribeWavelengthFigure(
        std::move(samples),
        viewIn(fields, session.DecimalSeparator, Field::WavelengthLow, Field::WavelengthHigh,
               Field::WavelengthBottom, Field::WavelengthTop),
        options);
    // The notes take the wavelength window's own sigma and shape, matching its samples.
    figure.Notes = FigureNotes(session, session.NmSigma, session.NmShape);
    return figure;
}

std::string ProposedOutputName(const std::string& dataFileName, const std::string& suffix) {
    // An empty data file name proposes no name at all rather than the bare suffix. Example:
    // "run/mol.log" with "_energy.svg" gives "mol_energy.svg".
    if (dataFileName.empty()) return {};
    return std::filesystem::path(dataFileName).stem().string() + suffix;
}

void SaveEnergyFigure(Session& session, Host& host, const FigureOptions& options,
                      const FigureFileWriter& write) {
    // Refused before the dialog, so that nothing is asked for in vain.
    const Figure figure = EnergyWindowFigure(session, host.fields, options);
    // write runs only when the dialog returns a path; a cancel writes nothing.
    if (const auto chosen =
            ChooseFileToSave(session, host, Prompter::SaveDialog::EnergyFigure,
                             ProposedOutputName(session.Table.DataFileName, "_energy.svg")))
        write(figure, *chosen);
}

void SaveWavelengthFigure(Session& session, Host& host, const FigureOptions& options,
                          const FigureFileWriter& write) {
    const Figure figure = WavelengthWindowFigure(session, host.fields, options);
    if (const auto chosen =
            ChooseFileToSave(session, host, Prompter::SaveDialog::WavelengthFigure,
                             ProposedOutputName(session.Table.DataFileName, "_wavelength.svg")))
        write(figure, *chosen);
}

// The samples are made after the dialog, and withBands decides both whether per-state bands are
// sampled and whether WriteSpectrumCsv writes them.
void SaveEnergyCsv(Session& session, Host& host, bool withBands) {
    if (const auto chosen =
            ChooseFileToSave(session, host, Prompter::SaveDialog::EnergyCsv,
                             ProposedOutputName(session.Table.DataFileName, "_energy.csv")))
        WriteSpectrumCsv(*chosen, EnergyWindowSamples(session, StateBandsIf(withBands)), withBands);
}

// This mirrors SaveEnergyCsv, but the samples come from the wavelength window.
void SaveWavelengthCsv(Session& session, Host& host, bool withBands) {
    if (const auto chosen =
            ChooseFileToSave(session, host, Prompter::SaveDialog::WavelengthCsv,
                             ProposedOutputName(session.Table.DataFileName, "_wavelength.csv")))
        WriteSpectrumCsv(*chosen, WavelengthWindowSamples(session, StateBandsIf(withBands)),
                         withBands);
}

}  // namespace quelvant
