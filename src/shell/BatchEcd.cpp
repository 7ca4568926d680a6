/*
 * Plans, checks and writes the batch front end's ECD outputs. The kKinds table ties each optional
 * path in BatchEcdOptions to its flag and its folder suffix, and EcdOutputs turns the paths that
 * were given into targets. EcdUsageProblem refuses unusable options before the run. PrepareEcd
 * sets the gauge and loads the measured spectrum, and FinishEcd passes on the notes, fits the
 * shift and builds the similarity line after drawing. EcdOutputFiles then produces the bytes for
 * each target.
 */
#include "shell/BatchEcd.h"

#include <array>
#include <filesystem>

#include "common/Error.h"
#include "shell/BatchExperiment.h"
#include "shell/Drawing.h"
#include "shell/EcdCommands.h"
#include "spectrum/MeasuredEnergy.h"

namespace quelvant {

namespace {

// The pointer to a member of BatchEcdOptions lets one loop serve every output kind. The flag names
// the output in messages, and the suffix completes a folder target.
struct EcdOutputKind {
    std::optional<std::string> BatchEcdOptions::*option;
    const char* flag;
    const char* suffix;
};

// EcdOutputs follows this order, so the files are produced in this order too.
constexpr std::array<EcdOutputKind, 3> kKinds{{
    {&BatchEcdOptions::csv, "--ecd-csv", "_ecd.csv"},
    {&BatchEcdOptions::figure, "--ecd-figure", "_ecd_energy.svg"},
    {&BatchEcdOptions::statesCsv, "--states-csv", "_states.csv"},
}};

}  // namespace

std::vector<BatchFigureOutput> EcdOutputs(const BatchEcdOptions& options,
                                          const OutputResolver& resolve) {
    std::vector<BatchFigureOutput> outputs;
    for (const EcdOutputKind& kind : kKinds)
        if (const auto& given = options.*(kind.option))
            outputs.push_back({kind.flag, *given, resolve(*given, kind.suffix)});
    return outputs;
}

std::optional<std::string> EcdUsageProblem(const BatchEcdOptions& options, bool absorptionFit,
                                           const FigureRenderer& render,
                                           const OutputResolver& resolve) {
    // An empty optional from GaugeOfName means the name is neither gauge.
    if (!GaugeOfName(options.gauge))
        return "--ecd-gauge is \"" + options.gauge + "\", but must be velocity or length";
    if (!options.experiment) {
        if (options.similarity) return std::string("--ecd-similarity needs --ecd-experiment");
        if (options.fitShift) return std::string("--ecd-fit-shift needs --ecd-experiment");
    }
    if (options.fitShift && absorptionFit)
        return std::string(
            "--fit-shift and --ecd-fit-shift would each set the one energy shift: give one");
    // An empty renderer means this build cannot draw; only --ecd-figure needs one.
    if (options.figure && !render)
        return std::string("this quelvant-cli was built without Qt and cannot write figures");
    for (const BatchFigureOutput& output : EcdOutputs(options, resolve)) {
        if (output.given == "-")
            return output.flag + " cannot write to standard output: name a file or a folder";
        // Only the figure's format depends on the target. FigureFormatOfPath throws for an
        // extension it does not know, and its message is passed on, led by the flag.
        if (output.flag != std::string("--ecd-figure")) continue;
        try {
            FigureFormatOfPath(output.target);
        } catch (const Error& e) {
            return output.flag + ": " + e.what();
        }
    }
    return std::nullopt;
}

void PrepareEcd(Session& session, const BatchEcdOptions& options, const std::string& unit) {
    // EcdUsageProblem refuses unknown gauge names, so the velocity fallback only matters when that
    // check was not run.
    session.EcdGauge = GaugeOfName(options.gauge).value_or(Gauge::Velocity);
    // The experiment path is made absolute against the current directory before it is loaded.
    if (options.experiment)
        LoadEcdExperiment(session, std::filesystem::absolute(*options.experiment).string(),
                          MeasuredXUnitOption(unit));
}

std::string FinishEcd(Session& session, Host& host, const BatchEcdOptions& options,
                      const std::string& label) {
    // Nothing happens here unless the spectrum is wanted, so --states-csv alone gives no notes and
    // no line.
    if (!options.wantsSpectrum()) return {};
    for (const std::string& note : EcdNotes(session)) host.prompter.message(note);
    if (options.fitShift) {
        FitEcdShift(session);
        // Drawn again so that the session's spectrum carries the fitted shift.
        Draw(session, host);
    }
    if (!options.similarity && !options.fitShift) return {};
    const std::string line =
        SignedSimilarityLine(CurrentEcdSimilarity(session), session.Transform.shift);
    // For example, the label "a" with line L gives "a: L\n".
    return (label.empty() ? "" : label + ": ") + line + "\n";
}

std::vector<BatchFigureFile> EcdOutputFiles(const BatchEcdOptions& options,
                                            const FigureOptions& figureOptions,
                                            const FigureRenderer& render, const Session& session,
                                            const Fields& fields, const OutputResolver& resolve) {
    std::vector<BatchFigureFile> files;
    for (const BatchFigureOutput& output : EcdOutputs(options, resolve)) {
        std::string bytes;
        if (output.flag == std::string("--ecd-csv")) {
            bytes = EcdCsvFile(session);
        } else if (output.flag == std::string("--states-csv")) {
            // An ensemble's conformers each write their own (BatchRun).
            if (session.Conformers) continue;
            bytes = StatesCsvFile(session);
        } else {
            const Figure figure = EcdWindowFigure(session, fields, EcdAxis::Energy, figureOptions);
            // The figure is always the energy view, rendered in the format taken from the target's
            // extension.
            bytes = render(figure, FigureFormatOfPath(output.target));
        }
        files.push_back({output.target, std::move(bytes)});
    }
    return files;
}

}  // namespace quelvant
