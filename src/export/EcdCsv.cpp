/*
 * Builds the ECD samples and the state list as CSV text in one string. Each number goes through
 * CsvCells, so it reads back as the same double, and a missing value shows as an empty cell.
 */
#include "export/EcdCsv.h"

#include "export/CsvCells.h"

namespace quelvant {

namespace {

void appendStrength(std::string& row, const std::vector<std::optional<double>>& column,
                    std::size_t at) {
    // The comma is written even when the column has no value for this state, so every row keeps
    // eight cells.
    row += ',';
    if (at < column.size() && column[at]) AppendCsvNumber(row, *column[at]);
}

}  // namespace

std::string EcdCsvText(const EcdSamples& samples) {
    std::string text = "energy_eV,wavelength_nm,wavenumber_cm-1,delta_epsilon_L_mol-1_cm-1";
    const bool withExperiment = !samples.Experiment.empty();
    // The column is added only when a measured spectrum is loaded, and every row then gets a cell
    // for it.
    if (withExperiment) text += ",experiment";
    text += '\n';
    // DeltaEpsilon sets the row count. The energy, wavelength, wavenumber and experiment columns
    // are read at the same index, so each must be at least as long.
    for (std::size_t j = 0; j < samples.DeltaEpsilon.size(); ++j) {
        AppendCsvNumber(text, samples.EnergyEv[j]);
        text += ',';
        AppendCsvNumber(text, samples.WavelengthNm[j]);
        text += ',';
        AppendCsvNumber(text, samples.WavenumberCm[j]);
        text += ',';
        AppendCsvNumber(text, samples.DeltaEpsilon[j]);
        if (withExperiment) {
            text += ',';
            AppendCsvNumber(text, samples.Experiment[j]);
        }
        text += '\n';
    }
    return text;
}

std::string StatesCsvText(const ExcitationTable& table) {
    std::string text =
        "state,energy_eV,wavelength_nm,wavenumber_cm-1,f,r_velocity,r_length,label\n";
    // The state arrays are indexed by state number from 1, so index 0 is never written.
    for (int i = 1; i <= table.StateCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        text += std::to_string(i);
        for (const double value : {table.EnergyEv[at], table.WavelengthNm[at],
                                   table.WavenumberCm[at], table.OscStrength[at]}) {
            text += ',';
            AppendCsvNumber(text, value);
        }
        appendStrength(text, table.RotatoryVelocity, at);
        appendStrength(text, table.RotatoryLength, at);
        text += ',';
        // Labels go through CsvField because they may hold commas; a state beyond the end of
        // StateLabel gets an empty cell.
        if (at < table.StateLabel.size()) text += CsvField(table.StateLabel[at]);
        text += '\n';
    }
    return text;
}

}  // namespace quelvant
