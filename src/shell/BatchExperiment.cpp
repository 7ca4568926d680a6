/*
 * Connects the batch command line's measured-spectrum options to the session in a fixed order.
 * ExperimentUsageProblem rejects bad option sets before any run starts. PrepareExperiment sets the
 * energy transform and loads the measured spectrum before the computed output is loaded.
 * FinishExperiment runs after Draw: it optionally fits the shift and redraws, then builds the
 * similarity line. The CSV helpers give the absolute export target and its text.
 */
#include "shell/BatchExperiment.h"

#include <cctype>
#include <filesystem>

#include "common/Error.h"
#include "export/ExperimentCsv.h"
#include "shell/Drawing.h"
#include "shell/ExperimentCommands.h"
#include "spectrum/MeasuredEnergy.h"
#include "spectrum/Similarity.h"

namespace quelvant {

namespace fs = std::filesystem;

namespace {

// Absolute and lexically normal only, with no symbolic links resolved: "out/../a.csv" becomes
// "<current folder>/a.csv" even if "out" is a link.
std::string normalised(const std::string& path) {
    return fs::absolute(path).lexically_normal().string();
}

}  // namespace

MeasuredXUnit MeasuredXUnitOption(std::string_view text) {
    std::string key;
    // The cast to unsigned char keeps tolower defined for bytes above 127; "NM", "Ev" and "cM" are
    // all accepted.
    for (char c : text) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (key == "nm") return MeasuredXUnit::Nanometre;
    if (key == "ev") return MeasuredXUnit::ElectronVolt;
    if (key == "cm") return MeasuredXUnit::Wavenumber;
    throw Error("The unit of the experimental spectrum is \"" + std::string(text) +
                "\"; it must be nm, ev or cm");
}

std::optional<std::string> ExperimentUsageProblem(const BatchExperimentOptions& options) {
    // These are checked only without --experiment, and the first one found is the message.
    if (!options.path) {
        if (options.similarity) return std::string("--similarity needs --experiment");
        if (options.fitShift) return std::string("--fit-shift needs --experiment");
        if (options.csv) return std::string("--experiment-csv needs --experiment");
    }
    // The unit is checked even without --experiment, so a bad --experiment-unit is reported either
    // way.
    try {
        MeasuredXUnitOption(options.unit);
    } catch (const Error& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

void PrepareExperiment(Session& session, const Fields& fields,
                       const BatchExperimentOptions& options, char separator) {
    // The shift and scale are taken from the fields whether or not a measured spectrum is given.
    session.Transform = EnergyTransformIn(fields, separator);
    if (options.path)
        LoadExperiment(session, fs::absolute(*options.path).string(),
                       MeasuredXUnitOption(options.unit));
}

std::string FinishExperiment(Session& session, Host& host, const BatchExperimentOptions& options,
                             const std::string& label) {
    if (options.fitShift) {
        FitShift(session);
        Draw(session, host);
    }
    // With --fit-shift alone the line is still printed, since the fitted shift is what it reports.
    if (!options.similarity && !options.fitShift) return {};
    const std::string line = SimilarityLine(CurrentSimilarity(session), session.Transform.shift);
    // With the label "a.log" the text is "a.log: " followed by the similarity line and a newline.
    return (label.empty() ? "" : label + ": ") + line + "\n";
}

std::string ExperimentCsvTarget(const BatchExperimentOptions& options) {
    return options.csv ? normalised(*options.csv) : std::string();
}

std::string ExperimentCsvBytes(const Session& session) {
    // Dereferences session.Experiment, so it may be called only after PrepareExperiment loaded
    // one.
    return ExperimentCsvText(*session.Experiment);
}

}  // namespace quelvant
