/*
 * Weighs an ensemble of conformers by Boltzmann factors of a chosen energy and merges the included
 * conformers' states into one weighted table. WeighConformers returns one row per conformer, with
 * excluded rows left empty. WeightedStates and WeightsCsv index those rows by conformer position,
 * so they need rows from WeighConformers for the same ensemble. ReadEnergyFile fills each
 * conformer's FileEnergy from a "file,energy" CSV for the File source, and EnsembleNote summarises
 * the count and temperature.
 */
#include "shell/Ensemble.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "common/Error.h"
#include "common/ErrorContext.h"
#include "common/LineReader.h"
#include "common/NumberText.h"

namespace quelvant {

namespace {

// The unsigned char cast keeps isspace defined for bytes above 127.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::string lowered(std::string_view text) {
    std::string out;
    for (const char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Gives the text that WeighConformers' error appends after "looked for".
std::string sought(EnergySource source) {
    switch (source) {
        case EnergySource::Gibbs:
            return GibbsEnergySought();
        case EnergySource::File:
            return "a row in the energies file";
        case EnergySource::Electronic:
            break;
    }
    return ElectronicEnergySought();
}

std::string fileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

}  // namespace

// Matching ignores case and surrounding spaces, so " Gibbs " gives Gibbs; the error quotes the
// text as given.
EnergySource ParseEnergySource(const std::string& text, const std::string& what) {
    const std::string key = lowered(trimmed(text));
    for (const EnergySource s : {EnergySource::Electronic, EnergySource::Gibbs, EnergySource::File})
        if (key == EnergySourceKeyword(s)) return s;
    throw Error(what + " must be electronic, gibbs or file, not \"" + text + "\"");
}

// Electronic and any value outside the three names all reach the final return.
std::string EnergySourceKeyword(EnergySource source) {
    switch (source) {
        case EnergySource::Gibbs:
            return "gibbs";
        case EnergySource::File:
            return "file";
        case EnergySource::Electronic:
            break;
    }
    return "electronic";
}

std::optional<double> ConformerEnergy(const Conformer& conformer, EnergySource source) {
    switch (source) {
        case EnergySource::Gibbs:
            return conformer.Energies.Gibbs;
        case EnergySource::File:
            return conformer.FileEnergy;
        case EnergySource::Electronic:
            break;
    }
    return conformer.Energies.Electronic;
}

// Rows span all conformers; excluded ones keep no Energy, and their weight and delta are never set
// here.
std::vector<ConformerWeight> WeighConformers(const Ensemble& ensemble) {
    std::vector<ConformerWeight> rows(ensemble.Conformers.size());
    std::vector<double> energies;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Conformer& c = ensemble.Conformers[i];
        if (!c.Included) continue;
        rows[i].Energy = ConformerEnergy(c, ensemble.Source);
        if (!rows[i].Energy)
            throw Error(c.Path + ": no energy to weigh this conformer by; looked for " +
                        sought(ensemble.Source));
        energies.push_back(*rows[i].Energy);
    }
    // Refused when every conformer is excluded, so BoltzmannWeights never gets an empty list.
    if (energies.empty()) throw Error("The ensemble has no conformer to weigh: tick at least one");
    // The weights come back in the order the energies were pushed, that is, the included
    // conformers in list order.
    const std::vector<double> weights = BoltzmannWeights(energies, ensemble.TemperatureK);
    double lowest = energies.front();
    for (const double e : energies) lowest = std::min(lowest, e);
    std::size_t k = 0;
    for (ConformerWeight& row : rows) {
        if (!row.Energy) continue;
        // The delta is measured from the lowest included energy, so that conformer gets 0.
        row.DeltaKcal = KcalPerMolOf(*row.Energy - lowest);
        // k advances only on included rows, matching the order of the weights.
        row.Weight = weights[k++];
    }
    return rows;
}

// Tables are indexed from 1. States are concatenated in conformer order: f and both R columns are
// scaled by the conformer's weight, while wavelength, wavenumber, energy and label are copied
// unchanged.
ExcitationTable WeightedStates(const Ensemble& ensemble,
                               const std::vector<ConformerWeight>& weights) {
    int total = 0;
    for (std::size_t i = 0; i < ensemble.Conformers.size(); ++i)
        if (ensemble.Conformers[i].Included) total += ensemble.Conformers[i].Table.StateCount;
    ExcitationTable table;
    ResizeExcitationTable(table, total);
    table.StateCount = total;
    std::size_t to = 1;
    for (std::size_t i = 0; i < ensemble.Conformers.size(); ++i) {
        const Conformer& c = ensemble.Conformers[i];
        if (!c.Included) continue;
        for (std::size_t from = 1; from <= static_cast<std::size_t>(c.Table.StateCount);
             ++from, ++to) {
            table.WavelengthNm[to] = c.Table.WavelengthNm[from];
            table.WavenumberCm[to] = c.Table.WavenumberCm[from];
            table.EnergyEv[to] = c.Table.EnergyEv[from];
            table.OscStrength[to] = c.Table.OscStrength[from] * weights[i].Weight;
            // The ECD averages as the absorption does; a state without R stays without.
            for (auto column :
                 {&ExcitationTable::RotatoryVelocity, &ExcitationTable::RotatoryLength})
                if (const auto& r = (c.Table.*column)[from])
                    (table.*column)[to] = *r * weights[i].Weight;
            table.StateLabel[to] = c.Table.StateLabel[from];
        }
    }
    // The name comes from the shown conformer, so names proposed for saving follow it; otherwise
    // it stays as ExcitationTable leaves it.
    if (ensemble.Shown < ensemble.Conformers.size())
        table.DataFileName = ensemble.Conformers[ensemble.Shown].Table.DataFileName;
    return table;
}

// Writes one line per conformer, excluded ones included, each with three empty fields.
std::string WeightsCsv(const Ensemble& ensemble, const std::vector<ConformerWeight>& weights) {
    std::string text = "file,energy_hartree,delta_kcal_mol,weight\n";
    for (std::size_t i = 0; i < ensemble.Conformers.size(); ++i) {
        text += ensemble.Conformers[i].Path;
        const ConformerWeight& w = weights[i];
        if (w.Energy)
            text += "," + ShortestText(*w.Energy) + "," + ShortestText(w.DeltaKcal) + "," +
                    ShortestText(w.Weight);
        else
            text += ",,,";
        text += '\n';
    }
    return text;
}

void ReadEnergyFile(Ensemble& ensemble, const std::string& path, EnergyUnit unit) {
    LineReader reader(path);
    std::string_view line;
    // The header is compared in lower case after trimming. The line read is quoted only if one was
    // read at all.
    if (!reader.next(line) || lowered(trimmed(line)) != "file,energy")
        throw Error(path + ": an energies file begins with the header line \"file,energy\"" +
                    (reader.lineNumber() > 0 ? ", not \"" + std::string(line) + "\"" : ""));
    // Every file energy is cleared first, so a conformer the file does not name ends with none. An
    // error part way through leaves earlier rows applied.
    for (Conformer& c : ensemble.Conformers) c.FileEnergy.reset();
    while (reader.next(line)) {
        if (trimmed(line).empty()) continue;
        // The last comma splits the row, so a file name that contains commas still parses.
        const std::size_t comma = line.rfind(',');
        const auto where = [&] { return LineContext(path, reader.lineNumber(), line); };
        if (comma == std::string_view::npos)
            throw Error(where() + "a row holds a file and its energy, separated by a comma");
        const std::string file(trimmed(line.substr(0, comma)));
        const auto energy = PlainNumber(trimmed(line.substr(comma + 1)));
        if (!energy) throw Error(where() + "the energy is not a number");
        bool named = false;
        // A row matches on the full path or on the bare file name, and sets every conformer it
        // matches. A later row for the same file overwrites an earlier one.
        for (Conformer& c : ensemble.Conformers)
            if (c.Path == file || fileName(c.Path) == file) {
                c.FileEnergy = HartreeOf(*energy, unit);
                named = true;
            }
        if (!named) throw Error(where() + "\"" + file + "\" is none of the conformers");
    }
}

std::string EnsembleNote(const Ensemble& ensemble) {
    std::size_t included = 0;
    for (const Conformer& c : ensemble.Conformers) included += c.Included ? 1 : 0;
    return "Boltzmann average of " + std::to_string(included) + " conformer" +
           (included == 1 ? "" : "s") + ", " + FloatToStr(ensemble.TemperatureK, '.') + " K";
}

}  // namespace quelvant
