#include "shell/BatchRun.h"

#include <array>
#include <exception>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <utility>

#include "common/AtomicFileSet.h"
#include "common/Error.h"
#include "esi/EsiTableWriter.h"
#include "export/EcdCsv.h"
#include "shell/BatchFiles.h"
#include "shell/BatchSummary.h"
#include "shell/ConditionFields.h"
#include "shell/Drawing.h"
#include "shell/FieldCatalogue.h"
#include "shell/Fields.h"
#include "shell/FileCommands.h"
#include "shell/OrderedRuns.h"
#include "shell/ParameterHandlers.h"
#include "shell/Session.h"

namespace quelvant {

namespace fs = std::filesystem;

namespace {

// The four text outputs, by the option that names them (see BatchFiles).
struct OutputKind {
    const char* flag;
    std::string BatchOutputs::*target;
};

constexpr std::array<OutputKind, 4> kOutputs{{
    {"--listing", &BatchOutputs::listing},
    {"--energy", &BatchOutputs::energy},
    {"--wavelength", &BatchOutputs::wavelength},
    {"--esi", &BatchOutputs::esi},
}};

// Left edge first, then right; within an edge the order does not matter, only one may be given.
constexpr std::array<Field, 6> kRangeFields{Field::LeftCm,  Field::LeftNm,  Field::LeftEv,
                                            Field::RightCm, Field::RightNm, Field::RightEv};

// The loads and the point-count cap speak through message boxes; here they become lines on
// stderr, unless the run is quiet.
class ReportingPrompter : public PlainPrompter {
  public:
    explicit ReportingPrompter(std::ostream* err) : err_(err) {}
    void message(const std::string& text) override {
        PlainPrompter::message(text);
        if (err_) *err_ << text << '\n' << std::flush;
    }

  private:
    std::ostream* err_;
};

// Everything is computed before the first target is touched, so a failure on the way leaves the
// user's files as they were; the files themselves are committed together.
// The texts are moved, not copied: a listing of many states is a megabyte.
void Deliver(std::vector<PlannedFile> outputs, std::ostream& out) {
    std::vector<PlannedFile> files;
    const PlannedFile* toStdout = nullptr;
    for (PlannedFile& o : outputs) {
        if (o.target == "-")
            toStdout = &o;
        else
            files.push_back(std::move(o));
    }
    WriteFilesTogether(files);
    if (toStdout) out << toStdout->text << std::flush;
}

// Types the text given for a field, if any; tells whether one was.
bool TypeField(Fields& fields, const BatchOptions& options, Field field) {
    const auto it = options.fieldTexts.find(field);
    if (it == options.fieldTexts.end()) return false;
    fields.setText(field, it->second);
    return true;
}

// Each conformer's listing, ESI table and states table, as its own load leaves them.
std::vector<PlannedFile> ConformerFiles(const BatchOptions& options, const Session& session,
                                        const Fields& fields) {
    std::vector<PlannedFile> files;
    for (const Conformer& c : session.Conformers->Conformers) {
        const BatchOutputs targets = OutputsFor(options, c.Path);
        if (!targets.listing.empty()) files.push_back({targets.listing, c.Listing.text()});
        if (!targets.esi.empty())
            files.push_back(
                {targets.esi,
                 EsiTableText(c.Table, c.Esi, ReadEsiThresholds(fields, session.DecimalSeparator),
                              session.DecimalSeparator)});
        if (std::string states = OutputTargetFor(options, "--states-csv", c.Path); !states.empty())
            files.push_back({std::move(states), StatesCsvText(c.Table)});
    }
    return files;
}

void RunInput(const BatchOptions& options, const std::string& input, Session& session,
              std::ostream& out, std::ostream& err, std::string& program) {
    const char sep = options.decimalSeparator.front();
    PlainFields fields(StartingTexts(sep));
    fields.setChecked(Field::Correlate, true);
    ReportingPrompter prompter(options.quiet ? nullptr : &err);
    Host host{fields, prompter, nullptr, nullptr};
    host.wantsSpectra = WantsSpectra(options);
    host.recognised = [&program](std::string_view name) { program = name; };
    session.DecimalSeparator = sep;
    const BatchOutputs targets = OutputsFor(options, input);
    const std::string path = fs::absolute(input).string();

    // Type each value into its field and leave it, without the redraw leaving would run with
    // nothing loaded yet.
    for (const Field range : kRangeFields)
        if (TypeField(fields, options, range)) ApplyRangeField(fields, range, sep);
    ApplyBandShape(session, fields, options.bandShape, sep);
    bool leftShared = options.bandShape.fwhmEv || options.bandShape.fwhmCm;
    for (const Field shared : {Field::Sigma, Field::PointCount, Field::BarScale})
        leftShared = TypeField(fields, options, shared) || leftShared;
    if (leftShared) {
        RequirePositiveSigma(fields, sep);
        CapPointCount(host, sep);
    }
    // The labels are made while the log loads, so the style has to be there before.
    TypeField(fields, options, Field::Style);
    TypeField(fields, options, Field::EnergyShift);
    TypeField(fields, options, Field::EnergyScale);
    PrepareExperiment(session, fields, options.experiment, sep);
    PrepareEcd(session, options.ecd, options.experiment.unit);

    if (options.ensemble.enabled)
        LoadBatchEnsemble(session, host, options.ensemble, options.inputs, options.jobs, sep);
    else if (options.table)
        LoadWavelengthTable(session, host, path);
    else
        LoadProgramOutput(session, host, path);

    for (const Field condition : {Field::NmLimit, Field::FLimit, Field::CiLimit})
        TypeField(fields, options, condition);

    Draw(session, host);
    const std::string label = options.inputs.size() > 1 && !options.ensemble.enabled ? input : "";
    const std::string comparison = FinishExperiment(session, host, options.experiment, label) +
                                   FinishEcd(session, host, options.ecd, label);
    DrawNm(session, host);

    std::vector<PlannedFile> outputs;
    if (session.Conformers)
        outputs = ConformerFiles(options, session, fields);
    else if (!targets.listing.empty())
        outputs.push_back({targets.listing, session.StateListing.text()});
    if (!targets.energy.empty()) outputs.push_back({targets.energy, EnergySpectrumFile(session)});
    if (!targets.wavelength.empty())
        outputs.push_back({targets.wavelength, WavelengthSpectrumFile(session)});
    if (!targets.esi.empty() && !session.Conformers)
        outputs.push_back({targets.esi, EsiTableFile(session, fields)});
    if (const std::string weights = WeightsTarget(options.ensemble); !weights.empty())
        outputs.push_back({weights, WeightsFileBytes(session)});
    for (BatchFigureFile& file :
         FigureOutputFiles(options.figures, session, fields, OutputResolverFor(input)))
        outputs.push_back({std::move(file.target), std::move(file.bytes)});
    for (BatchFigureFile& file :
         EcdOutputFiles(options.ecd, options.figures.figure, options.figures.render, session,
                        fields, OutputResolverFor(input)))
        outputs.push_back({std::move(file.target), std::move(file.bytes)});
    if (const std::string csv = ExperimentCsvTarget(options.experiment); !csv.empty())
        outputs.push_back({csv, ExperimentCsvBytes(session)});

    Deliver(std::move(outputs), out);
    out << comparison << std::flush;
}

// With several inputs a message that does not name its file (a bad field, say) must still say
// which input failed.
std::string FailureMessage(const BatchOptions& options, const std::string& input,
                           std::string message) {
    // The file is named as the user gave it, not by the absolute path the run opened it by.
    const std::string absolute = fs::absolute(input).string();
    for (std::size_t at = message.find(absolute); at != std::string::npos;
         at = message.find(absolute, at + input.size()))
        message.replace(at, absolute.size(), input);
    if (options.inputs.size() > 1 && !options.ensemble.enabled &&
        message.find(input) == std::string::npos)
        return input + ": " + message;
    return message;
}

// One input from start to end, with everything it prints held until it is its turn.
RunResult RunOne(const BatchOptions& options, const std::string& input) {
    RunResult result;
    std::ostringstream out;
    std::ostringstream err;
    const bool ensemble = options.ensemble.enabled;
    // The program column: as the load recognised the file, without opening it again; a run
    // that fails before its load still names the program by the file's first lines.
    std::string program;
    const auto summaryProgram = [&] {
        if (ensemble) return std::string();
        if (program.empty()) return SummaryProgram(fs::absolute(input).string(), options.table);
        return program;
    };
    const std::string file = ensemble ? EnsembleLabel(options.inputs.size()) : input;
    try {
        Session session;
        RunInput(options, input, session, out, err, program);
        if (options.summary) result.summaryLine = SummaryLineOf(file, summaryProgram(), session);
    } catch (const std::exception& e) {
        const std::string message = FailureMessage(options, input, e.what());
        err << "quelvant-cli: " << message << '\n';
        if (options.summary)
            result.summaryLine = FailedSummaryLine(file, summaryProgram(), message);
        result.failed = true;
    }
    result.out = std::move(out).str();
    result.err = std::move(err).str();
    return result;
}

}  // namespace

BatchOutputs OutputsFor(const BatchOptions& options, const std::string& input) {
    BatchOutputs result;
    for (const OutputKind& kind : kOutputs)
        result.*(kind.target) = OutputTargetFor(options, kind.flag, input);
    return result;
}

bool WantsSpectra(const BatchOptions& options) {
    const BatchFigureOptions& figures = options.figures;
    return options.energy || options.wavelength || options.summary || figures.figureEnergy ||
           figures.figureWavelength || figures.csv || figures.csvWavelength ||
           options.ecd.wantsSpectrum() || options.experiment.similarity ||
           options.experiment.fitShift;
}

std::optional<std::string> UsageProblem(const BatchOptions& options) {
    if (options.decimalSeparator != "." && options.decimalSeparator != ",")
        return "the decimal separator must be \".\" or \",\", not \"" + options.decimalSeparator +
               "\"";
    if (options.inputs.empty() && !options.inputsFromLists)
        return std::string("no input FILE given");
    if (auto problem = ExperimentUsageProblem(options.experiment)) return problem;
    if (auto problem = EnsembleUsageProblem(options.ensemble, options.decimalSeparator.front()))
        return problem;
    if (auto problem = EcdUsageProblem(options.ecd, options.experiment.fitShift,
                                       options.figures.render, OutputResolverFor("")))
        return problem;
    if (auto problem =
            BandShapeUsageProblem(options.bandShape, options.fieldTexts.contains(Field::Sigma),
                                  options.decimalSeparator.front()))
        return problem;

    for (std::size_t edge = 0; edge < kRangeFields.size(); edge += 3) {
        std::vector<std::string> given;
        for (std::size_t i = edge; i < edge + 3; ++i)
            if (options.fieldTexts.contains(kRangeFields[i]))
                given.emplace_back(FactsOf(kRangeFields[i]).batchOption);
        if (given.size() > 1)
            return given[0] + " and " + given[1] + " both set the " +
                   (edge == 0 ? "left" : "right") + " edge of the range; give one unit per edge";
    }

    if (options.listing && *options.listing == "-" && options.inputs.size() > 1)
        return std::string("--listing - would run the listings of ") +
               std::to_string(options.inputs.size()) +
               " input files together on standard output: name a folder instead";
    if (auto problem = SingleFileForManyInputs(options)) return problem;
    for (const std::string& input : options.inputs)
        if (const auto problem = FigureUsageProblem(options.figures, OutputResolverFor(input)))
            return problem;

    if (options.summary && *options.summary == "-" && options.listing && *options.listing == "-")
        return std::string("--summary - and --listing - would both write to standard output");
    if (options.summary && *options.summary != "-" && NamesFolder(*options.summary))
        return "--summary " + *options.summary + " names a folder: name the summary file";
    if (auto clash = FileClash(options)) return clash;
    return std::nullopt;
}

int RunBatch(const BatchOptions& options, std::ostream& out, std::ostream& err) {
    if (const auto problem = UsageProblem(options)) {
        err << "quelvant-cli: " << *problem << '\n';
        return kBatchExitUsage;
    }
    int exitCode = kBatchExitOk;
    std::optional<SummaryWriter> summary;
    try {
        if (options.summary) summary.emplace(*options.summary, out);
    } catch (const std::exception& e) {
        err << "quelvant-cli: " << e.what() << '\n';
        return kBatchExitError;
    }
    try {
        // An ensemble is one run, whose conformers load jobs at a time.
        const bool ensemble = options.ensemble.enabled;
        RunInOrder(
            ensemble ? 1 : options.inputs.size(), ensemble ? 1 : JobCount(options.jobs),
            [&options, ensemble](std::size_t i) {
                return RunOne(options, ensemble ? kEnsembleStem : options.inputs[i]);
            },
            [&](std::size_t, RunResult&& result) {
                err << result.err << std::flush;
                out << result.out << std::flush;
                if (summary) summary->add(result.summaryLine);
                if (result.failed) exitCode = kBatchExitError;
            });
    } catch (const std::exception& e) {
        // Only the summary's own writing can fail here; the summary is then left unwritten.
        err << "quelvant-cli: " << e.what() << '\n';
        return kBatchExitError;
    }
    if (summary) {
        try {
            summary->finish();
        } catch (const std::exception& e) {
            err << "quelvant-cli: " << e.what() << '\n';
            exitCode = kBatchExitError;
        }
    }
    return exitCode;
}

}  // namespace quelvant
