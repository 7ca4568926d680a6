#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/AtomicFileSet.h"
#include "shell/Session.h"

namespace quelvant {

// The batch front end's conformer ensemble: the FILEs are the conformers of one molecule and
// give one spectrum.
struct BatchEnsembleOptions {
    bool enabled = false;                    // --ensemble
    std::optional<std::string> weightBy;     // --weight-by: electronic, gibbs, file
    std::optional<std::string> energies;     // --energies: CSV "file,energy"
    std::string energyUnit = "hartree";      // --energy-unit: hartree, kcal/mol, kJ/mol
    std::optional<std::string> temperature;  // --temperature (K), 298.15 unless given
    std::optional<std::string> weights;      // --weights: the weights as CSV
};

// The name the ensemble's own outputs are derived from in a folder (ensemble_energy.txt, ...),
// and the summary's file column.
inline constexpr const char* kEnsembleStem = "ensemble";
std::string EnsembleLabel(std::size_t conformers);

// What makes these options unusable (an ensemble option without --ensemble, an unknown energy
// source or unit, a temperature that is not a positive number, weights by file without
// --energies), or nothing.
std::optional<std::string> EnsembleUsageProblem(const BatchEnsembleOptions& options, char sep);

// Loads the FILEs as conformers (jobs at a time), reads the energies, and makes the weighted
// ensemble the session's, as "Open Conformer Ensemble..." does. Each conformer's load messages go
// to the prompter, led by its path.
void LoadBatchEnsemble(Session& session, Host& host, const BatchEnsembleOptions& options,
                       const std::vector<std::string>& inputs, unsigned jobs, char sep);

// The weights file's target (absolute) and bytes.
std::string WeightsTarget(const BatchEnsembleOptions& options);
std::string WeightsFileBytes(const Session& session);

}  // namespace quelvant
