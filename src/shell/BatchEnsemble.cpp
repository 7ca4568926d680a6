/*
 * Checks and carries out the batch front end's conformer-ensemble options. sourceOf and
 * temperatureOf derive the energy source and the temperature. EnsembleUsageProblem runs them first
 * and turns their Errors into a message, and LoadBatchEnsemble runs them again when it loads the
 * conformers, reads any energy file and hands the ensemble to ShowEnsemble. WeightsTarget and
 * WeightsFileBytes give the weights CSV's place and contents.
 */
#include "shell/BatchEnsemble.h"

#include <filesystem>

#include "common/Error.h"
#include "common/NumberText.h"
#include "shell/EnsembleCommands.h"

namespace quelvant {

namespace {

EnergySource sourceOf(const BatchEnsembleOptions& options) {
    // An explicit --weight-by wins. Without it, an energies file means weighting by file;
    // otherwise the electronic energies are used.
    if (options.weightBy) return ParseEnergySource(*options.weightBy, "--weight-by");
    return options.energies ? EnergySource::File : EnergySource::Electronic;
}

double temperatureOf(const BatchEnsembleOptions& options, char sep) {
    // The default is 298.15 K. For example, "310" gives 310, while "0" or "-5" throws an Error.
    if (!options.temperature) return 298.15;
    double kelvin = 0;
    if (ReadFloatText(*options.temperature, sep, kelvin) != FloatText::Number || !(kelvin > 0))
        throw Error("--temperature must be a positive number of kelvin, not \"" +
                    *options.temperature + "\"");
    return kelvin;
}

}  // namespace

std::string EnsembleLabel(std::size_t conformers) {
    return "ensemble of " + std::to_string(conformers);
}

std::optional<std::string> EnsembleUsageProblem(const BatchEnsembleOptions& options, char sep) {
    // Without --ensemble, any option for the ensemble is refused, and the first one given in this
    // order is named.
    if (!options.enabled) {
        for (const auto& [given, flag] :
             {std::pair{options.weightBy.has_value(), "--weight-by"},
              std::pair{options.energies.has_value(), "--energies"},
              std::pair{options.temperature.has_value(), "--temperature"},
              std::pair{options.weights.has_value(), "--weights"}})
            if (given) return std::string(flag) + " applies only with --ensemble";
        return std::nullopt;
    }
    try {
        const EnergySource source = sourceOf(options);
        ParseEnergyUnit(options.energyUnit, "--energy-unit");
        temperatureOf(options, sep);
        if (source == EnergySource::File && !options.energies)
            return std::string("--weight-by file needs --energies PATH");
        // This branch is reached only with --weight-by given, because without it an energies file
        // makes the source File, so weightBy holds a value here.
        if (source != EnergySource::File && options.energies)
            return "--energies gives the energies, but --weight-by " + *options.weightBy +
                   " asks for others";
    } catch (const Error& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

void LoadBatchEnsemble(Session& session, Host& host, const BatchEnsembleOptions& options,
                       const std::vector<std::string>& inputs, unsigned jobs, char sep) {
    LoadedEnsemble loaded = LoadConformers(inputs, host.fields, sep, jobs);
    // loaded.Messages is read with the inputs' index, so each message is led by its own
    // conformer's path.
    for (std::size_t i = 0; i < inputs.size(); ++i)
        for (const std::string& message : loaded.Messages[i])
            host.prompter.message(inputs[i] + ": " + message);
    Ensemble& ensemble = loaded.Loaded;
    ensemble.Source = sourceOf(options);
    ensemble.TemperatureK = temperatureOf(options, sep);
    if (options.energies)
        ReadEnergyFile(ensemble, *options.energies,
                       ParseEnergyUnit(options.energyUnit, "--energy-unit"));
    // The ensemble is moved into the session, and loaded is not used after this.
    ShowEnsemble(session, host, std::move(ensemble));
}

std::string WeightsTarget(const BatchEnsembleOptions& options) {
    // An absent option gives "" and "-" passes through unchanged; only a real path is made
    // absolute.
    if (!options.weights || *options.weights == "-") return options.weights.value_or("");
    return std::filesystem::absolute(*options.weights).string();
}

std::string WeightsFileBytes(const Session& session) {
    // With no ensemble in the session there are no weights, so the text is empty.
    if (!session.Conformers) return {};
    return WeightsCsv(*session.Conformers, WeighConformers(*session.Conformers));
}

}  // namespace quelvant
