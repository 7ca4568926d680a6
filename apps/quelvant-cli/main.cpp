// quelvant-cli: the desktop program's spectra and ESI table for logs given on the command line,
// through the same core operations the windows call.

#include <CLI/CLI.hpp>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "FigureOptions.h"
#include "common/Error.h"
#include "common/NumberText.h"
#include "common/UnitConversion.h"
#include "input/OutputReaders.h"
#include "shell/BatchInputs.h"
#include "shell/BatchRun.h"
#include "shell/FieldCatalogue.h"
#include "spectrum/HighwayOnDemand.h"

namespace {

using quelvant::BatchOptions;

// This is the help footer set by app.footer below. It is a raw string so its line breaks and the
// shell's continuation backslash appear exactly as written.
const char* const kExample =
    R"(Steps, for each FILE in a fresh session: type the given values into their
fields and leave them; open FILE; set the conditions; Draw; Draw_nm; save.

A folder given for an output (ending in "/", or an existing directory) receives
<FILE stem>_listing.txt, <FILE stem>_energy.txt, <FILE stem>_wavelength.txt and
<FILE stem>_ESI.txt; the figures and CSV files <FILE stem>_energy.svg,
<FILE stem>_wavelength.svg, <FILE stem>_energy.csv and <FILE stem>_wavelength.csv.
With several FILEs every output must be a folder. Folders are not created: make
them first.

Exit status: 0 done; 1 an input failed (its outputs are not written); 2 bad usage.

Example:
  quelvant-cli --left-nm 200 --right-nm 600 --sigma 0.15 --style 4 \
      --energy spectra/ --wavelength spectra/ --esi tables/ logs/*.log)";

void AddText(CLI::App& app, const std::string& name, std::optional<std::string>& target,
             const std::string& description, const std::string& typeName) {
    app.add_option_function<std::string>(
           name, [&target](const std::string& text) { target = text; }, description)
        ->type_name(typeName);
}

// One option per field that has one in the catalogue, described by the field's caption and
// meaning, its starting text shown as the default.
void AddFieldOption(CLI::App& app, BatchOptions& options, const quelvant::FieldFacts& facts,
                    const std::map<quelvant::Field, std::string>& start) {
    using quelvant::Field;
    const Field field = facts.id;
    std::string description = std::string(facts.caption) + ": " + std::string(facts.meaning);
    // at throws std::out_of_range if the starting texts lack this field, so every catalogue field
    // with a batch option needs a starting text.
    std::string shownDefault = start.at(field);
    // The eV edges start as placeholders and follow the cm-1 edges at the first Draw.
    const auto evOf = [&](Field cmField) {
        // Reads the cm-1 starting text with a period, converts it to eV and formats it back with a
        // period. The default shown is then the eV edge that the cm-1 edge will set.
        return quelvant::FloatToStr(quelvant::CmToEv(quelvant::StrToFloat(start.at(cmField), '.')),
                                    '.');
    };
    if (field == Field::LeftEv) shownDefault = evOf(Field::LeftCm);
    if (field == Field::RightEv) shownDefault = evOf(Field::RightCm);
    // The limit has no fixed start. Its help names the left nm edge as what the load sets it to,
    // and the same words fill the default column.
    if (field == Field::NmLimit) {
        description += "; the load sets it to the " + quelvant::FieldDescription(Field::LeftNm);
        shownDefault = quelvant::FieldDescription(Field::LeftNm);
    }
    // Field texts are stored unparsed in fieldTexts under the field's id. They are read by the run
    // with --decimal-separator, which may appear anywhere on the command line.
    CLI::Option* option = app.add_option_function<std::string>(
        std::string(facts.batchOption),
        [&options, field](const std::string& text) { options.fieldTexts[field] = text; },
        description);
    // default_str only sets the text shown by --help. The callback, and so fieldTexts, is not
    // touched when the option is absent.
    option->default_str(shownDefault);
    // Style is the one field checked at parse time, so a value outside 1 to 7 fails the parse as a
    // usage error. The empty description keeps the range's own text out of the help line.
    if (field == Field::Style)
        option->type_name("N")->check(CLI::Range(1, 7).description(""));
    else
        option->type_name("T");
}

}  // namespace

int main(int argc, char** argv) {
    BatchOptions options;
    // The defaults shown are the starting texts of a fresh main window, as the run starts from
    // them.
    const auto start = quelvant::StartingTexts('.');

    // Joins the readers' program names: three readers A, B and C give "A, B or C", two give "A or
    // B", and one gives just its name.
    std::string programs;
    const auto readers = quelvant::OutputReaders();
    for (std::size_t i = 0; i < readers.size(); ++i)
        programs += (i == 0                    ? ""
                     : i + 1 == readers.size() ? " or "
                                               : ", ") +
                    std::string(readers[i].Program);
    CLI::App app{"Simulates the UV-Vis spectrum of the excited states in an output of " + programs +
                     " (or a wavelength/f table) and writes the same files as the Quelvant "
                     "desktop program.",
                 "quelvant-cli"};
    app.footer(kExample);
    app.get_formatter()->column_width(34);

    quelvant::InputSources sources;
    // FILE is positional and not marked required, because --files-from may supply every input;
    // that check follows the parse. The empty type name keeps a type tag off the FILE line in the
    // help.
    app.add_option("FILE", sources.paths,
                   "an output of one of the programs read; with --table a wavelength/f table; a "
                   "folder stands for the outputs in it (known by their first lines, whatever "
                   "their names), sorted by name")
        ->type_name("");
    app.add_flag("--table", options.table,
                 "read FILE as a wavelength/f table (Open_nm_tab__f) instead of a log");

    AddText(app, "--listing", options.listing,
            "the state listing, TAB-separated, header row first, LF line ends; - for stdout",
            "PATH|-");
    AddText(app, "--energy", options.energy,
            "the energy spectrum file (as \"Save Calculated Spectrum\")", "PATH");
    AddText(app, "--wavelength", options.wavelength,
            "the wavelength spectrum file (as the wavelength window's \"Save\")", "PATH");
    AddText(app, "--esi", options.esi,
            "the ESI table (as \"Save the Details in Table (e.g., for ESI)\")", "PATH");

    for (const quelvant::FieldFacts& facts : quelvant::FieldCatalogue())
        if (!facts.batchOption.empty()) AddFieldOption(app, options, facts, start);

    quelvant::cli::AddFigureOptions(app, options.figures);

    // Only the help's default is set here; the separator starts as whatever BatchOptions holds.
    app.add_option("--decimal-separator", options.decimalSeparator,
                   "decimal separator of the texts given for the fields: . or ,")
        ->type_name("C")
        ->default_str(".");
    app.add_flag("-q,--quiet", options.quiet, "do not print the load's messages to stderr");

    AddText(app, "--summary", options.summary,
            "one CSV row per FILE, in order: its first and brightest states, the wavelength "
            "spectrum's peak and its molar absorptivity, ok or the error; - for stdout",
            "PATH|-");
    app.add_option("-j,--jobs", options.jobs,
                   "run N files at a time (0: one per core); the outputs do not change")
        ->type_name("N")
        ->default_str("1");
    // allow_extra_args(false) makes each --files-from take exactly one LIST, so the words after it
    // are FILEs rather than more lists.
    app.add_option("--files-from", sources.fileLists,
                   "read more FILEs from LIST, one path per line; - for stdin")
        ->type_name("LIST")
        ->allow_extra_args(false);
    app.add_flag("--recursive", sources.recursive,
                 "a folder FILE also stands for the outputs in its subfolders");
    quelvant::BatchExperimentOptions& experiment = options.experiment;
    AddText(app, "--experiment", experiment.path,
            "a measured spectrum (JCAMP-DX, or two columns of text or CSV) drawn and compared "
            "with the computed one",
            "PATH");
    app.add_option("--experiment-unit", experiment.unit,
                   "x unit of an experiment text file whose header names none: nm, ev or cm")
        ->type_name("U")
        ->default_str("nm");
    app.add_flag("--similarity", experiment.similarity,
                 "print \"similarity S at shift T eV\" against the experiment");
    app.add_flag("--fit-shift", experiment.fitShift,
                 "fit the energy shift (-1 to +1 eV by 0.001 eV) to the experiment, use it, and "
                 "print the similarity line");
    AddText(app, "--experiment-csv", experiment.csv,
            "the experimental spectrum as read, as CSV (x,y,energy_eV)", "PATH");

    quelvant::BatchEcdOptions& ecd = options.ecd;
    AddText(app, "--ecd-csv", ecd.csv,
            "the ECD spectrum as CSV (energy_eV,wavelength_nm,wavenumber_cm-1,"
            "delta_epsilon_L_mol-1_cm-1, then experiment with --ecd-experiment)",
            "PATH");
    AddText(app, "--ecd-figure", ecd.figure,
            "the ECD spectrum against photon energy as a figure (.svg, .pdf or .png)", "PATH");
    app.add_option("--ecd-gauge", ecd.gauge,
                   "the rotatory strengths of the ECD spectrum: velocity or length (an output "
                   "that prints one gauge only gives that one)")
        ->type_name("G")
        ->default_str("velocity");
    AddText(app, "--ecd-experiment", ecd.experiment,
            "a measured ECD spectrum (JCAMP-DX, or two columns of text or CSV), scaled to the "
            "computed one with its sign kept",
            "PATH");
    app.add_flag("--ecd-similarity", ecd.similarity,
                 "print \"ecd similarity S at shift T eV: ...\" against the measured ECD; S < 0: "
                 "the mirror image matches");
    app.add_flag("--ecd-fit-shift", ecd.fitShift,
                 "fit the energy shift that maximises |S| against the measured ECD, use it, and "
                 "print the ecd similarity line");
    AddText(app, "--states-csv", ecd.statesCsv,
            "the states as CSV: state,energy_eV,wavelength_nm,wavenumber_cm-1,f,r_velocity,"
            "r_length,label",
            "PATH");

    quelvant::BatchBandShapeOptions& band = options.bandShape;
    AddText(app, "--band-shape", band.profile,
            "the band of every state: gaussian (the default), lorentzian or pseudo-voigt, each of "
            "area 1 and of the full width at half maximum that Sigma gives",
            "SHAPE");
    AddText(app, "--voigt-eta", band.eta,
            "the pseudo-Voigt's Lorentzian fraction, 0 to 1 (default 0.5)", "T");
    AddText(app, "--fwhm-ev", band.fwhmEv,
            "the band width as full width at half maximum in eV (sets Sigma; not with --sigma)",
            "T");
    AddText(app, "--fwhm-cm", band.fwhmCm,
            "the band width as full width at half maximum in cm-1 (sets Sigma; not with --sigma)",
            "T");

    quelvant::BatchEnsembleOptions& ensemble = options.ensemble;
    app.add_flag("--ensemble", ensemble.enabled,
                 "the FILEs are the conformers of one molecule: one Boltzmann-weighted spectrum "
                 "(outputs named ensemble_* in a folder); --listing and --esi give one file per "
                 "conformer");
    AddText(app, "--weight-by", ensemble.weightBy,
            "the conformers' energy: electronic (the default), gibbs, or file (--energies)", "E");
    AddText(app, "--energies", ensemble.energies,
            "the conformers' energies as CSV with the header file,energy (file: a FILE as given "
            "or its file name)",
            "PATH");
    app.add_option("--energy-unit", ensemble.energyUnit,
                   "unit of the energies in --energies: hartree, kcal/mol or kJ/mol")
        ->type_name("U")
        ->default_str("hartree");
    AddText(app, "--temperature", ensemble.temperature,
            "temperature of the Boltzmann weights in K (default 298.15)", "K");
    AddText(app, "--weights", ensemble.weights,
            "the weights as CSV: file,energy_hartree,delta_kcal_mol,weight", "PATH");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help arrives as a ParseError whose exit code is Success, and app.exit prints the help
        // and returns 0. Any other parse error, a validator's included, prints one line and
        // returns the usage status.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e);
        std::cerr << "quelvant-cli: " << e.what() << "\nRun with --help for more information.\n";
        return quelvant::kBatchExitUsage;
    }
    // FILE and --files-from can each satisfy this, so it is checked here rather than by CLI11.
    if (sources.paths.empty() && sources.fileLists.empty()) {
        std::cerr << "quelvant-cli: FILE is required (or --files-from LIST)\n"
                     "Run with --help for more information.\n";
        return quelvant::kBatchExitUsage;
    }
    try {
        std::string skipped;
        // Folders and lists become the inputs here, with std::cin read for a list named "-". A
        // non-empty skipped message is printed but does not stop the run, while an Error ends it
        // as bad usage.
        options.inputs = quelvant::ExpandInputs(sources, std::cin, &skipped);
        if (!skipped.empty()) std::cerr << "quelvant-cli: " << skipped << '\n';
        options.inputsFromLists = !sources.fileLists.empty();
        options.fileLists = sources.fileLists;
    } catch (const quelvant::Error& e) {
        std::cerr << "quelvant-cli: " << e.what() << '\n';
        return quelvant::kBatchExitUsage;
    }
    // The ECD figure is set in the ECD options, not in options.figures. This flag carries that
    // fact over to the figure options that RunWithFigures is given.
    options.figures.otherFigure = options.ecd.figure.has_value();
    // A run that wants a spectrum sums bands once its first input is read: the library that
    // chooses their kernel is loaded meanwhile. Any other run never loads it.
    const std::jthread highway =
        quelvant::WantsSpectra(options) ? quelvant::LoadHighwayAhead() : std::jthread();
    // argc and argv go on because the Qt variants build their application object from them, and
    // the batch runs inside that call. The highway thread, declared earlier, is joined by its
    // destructor only after this call returns.
    return quelvant::cli::RunWithFigures(argc, argv, options.figures, [&options] {
        return quelvant::RunBatch(options, std::cout, std::cerr);
    });
}
