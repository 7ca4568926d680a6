#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/TextTable.h"
#include "esi/EsiRecords.h"
#include "input/ConformerEnergies.h"
#include "input/ExcitationTable.h"
#include "spectrum/BoltzmannWeights.h"

namespace quelvant {

// One output of a conformer ensemble, as loaded: its states with their listing and ESI records
// (each kept per conformer), and the energies it states.
struct Conformer {
    std::string Path;     // as given
    std::string Program;  // as the reader table names it: "Gaussian", "ORCA", ...
    ExcitationTable Table;
    TextTable Listing;
    EsiRecords Esi;
    std::string Homo;  // the HOMO position the load found
    ConformerEnergies Energies;
    std::optional<double> FileEnergy;  // hartree, from an energies file
    bool Included = true;
};

// Which energy weighs the conformers.
enum class EnergySource { Electronic, Gibbs, File };

// "electronic", "gibbs", "file" and back; another text is an Error naming `what`.
EnergySource ParseEnergySource(const std::string& text, const std::string& what);
std::string EnergySourceKeyword(EnergySource source);

// The conformers of one molecule, whose Boltzmann-weighted states make one spectrum.
struct Ensemble {
    std::vector<Conformer> Conformers;
    EnergySource Source = EnergySource::Electronic;
    double TemperatureK = 298.15;
    std::size_t Shown = 0;  // the conformer whose listing and ESI table are shown
};

// A conformer's place in the weighting; Energy and DeltaKcal are not set for one left out.
struct ConformerWeight {
    std::optional<double> Energy;  // hartree
    double DeltaKcal = 0;          // above the lowest included, kcal/mol
    double Weight = 0;             // 0 for one left out
};

// The energy of a conformer from the chosen source, if it has one.
std::optional<double> ConformerEnergy(const Conformer& conformer, EnergySource source);

// Weighs the included conformers at the ensemble's temperature. An ensemble with no included
// conformer, or an included conformer without the chosen energy, is an Error naming the file and
// what was looked for.
std::vector<ConformerWeight> WeighConformers(const Ensemble& ensemble);

// The included conformers' states one after the other, in the conformers' order, each f and each
// rotatory strength multiplied by its conformer's weight: the one table the spectra, figures and
// files are made of.
ExcitationTable WeightedStates(const Ensemble& ensemble,
                               const std::vector<ConformerWeight>& weights);

// "file,energy_hartree,delta_kcal_mol,weight" and one row per conformer with shortest
// round-trip numbers (empty cells for one left out), LF line ends.
std::string WeightsCsv(const Ensemble& ensemble, const std::vector<ConformerWeight>& weights);

// Reads an energies file (CSV with the header "file,energy"; energies in `unit`) into the
// conformers' FileEnergy. A row names a conformer by its path as given or by its file name
// alone. A row that cannot be read, or that names no conformer, is an Error naming the file and
// line.
void ReadEnergyFile(Ensemble& ensemble, const std::string& path, EnergyUnit unit);

// "Boltzmann average of 12 conformers, 298.15 K": the figures' note of an ensemble.
std::string EnsembleNote(const Ensemble& ensemble);

}  // namespace quelvant
