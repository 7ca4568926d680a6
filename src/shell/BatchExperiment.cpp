#include "shell/BatchExperiment.h"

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

std::string normalised(const std::string& path) {
    return fs::absolute(path).lexically_normal().string();
}

}  // namespace

std::optional<std::string> ExperimentUsageProblem(const BatchExperimentOptions& options,
                                                  const std::vector<std::string>& inputs) {
    if (!options.path) {
        if (options.similarity) return std::string("--similarity needs --experiment");
        if (options.fitShift) return std::string("--fit-shift needs --experiment");
        if (options.csv) return std::string("--experiment-csv needs --experiment");
    }
    try {
        MeasuredXUnitOption(options.unit);
    } catch (const Error& e) {
        return std::string(e.what());
    }
    if (options.csv) {
        const std::string target = normalised(*options.csv);
        for (const std::string& input : inputs)
            if (normalised(input) == target)
                return "--experiment-csv would overwrite the input file " + target;
        if (options.path && normalised(*options.path) == target)
            return "--experiment-csv would overwrite the experimental spectrum " + target;
    }
    return std::nullopt;
}

void PrepareExperiment(Session& session, const Fields& fields,
                       const BatchExperimentOptions& options, char separator) {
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
    if (!options.similarity && !options.fitShift) return {};
    const std::string line = SimilarityLine(CurrentSimilarity(session), session.Transform.shift);
    return (label.empty() ? "" : label + ": ") + line + "\n";
}

std::string ExperimentCsvTarget(const BatchExperimentOptions& options) {
    return options.csv ? normalised(*options.csv) : std::string();
}

std::string ExperimentCsvBytes(const Session& session) {
    return ExperimentCsvText(*session.Experiment);
}

}  // namespace quelvant
