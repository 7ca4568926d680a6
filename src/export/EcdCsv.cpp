#include "export/EcdCsv.h"

#include <cmath>

#include "common/NumberText.h"

namespace quelvant {

namespace {

void appendNumber(std::string& row, double value) {
    if (std::isfinite(value)) row += ShortestText(value);
}

void appendStrength(std::string& row, const std::vector<std::optional<double>>& column,
                    std::size_t at) {
    row += ',';
    if (at < column.size() && column[at]) appendNumber(row, *column[at]);
}

// A label as one CSV cell: quoted when it holds a comma, a quote or a line break.
void appendText(std::string& row, const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        row += text;
        return;
    }
    row += '"';
    for (char c : text) {
        if (c == '"') row += '"';
        row += c;
    }
    row += '"';
}

}  // namespace

std::string EcdCsvText(const EcdSamples& samples) {
    std::string text = "energy_eV,wavelength_nm,wavenumber_cm-1,delta_epsilon_L_mol-1_cm-1";
    const bool withExperiment = !samples.Experiment.empty();
    if (withExperiment) text += ",experiment";
    text += '\n';
    for (std::size_t j = 0; j < samples.DeltaEpsilon.size(); ++j) {
        appendNumber(text, samples.EnergyEv[j]);
        text += ',';
        appendNumber(text, samples.WavelengthNm[j]);
        text += ',';
        appendNumber(text, samples.WavenumberCm[j]);
        text += ',';
        appendNumber(text, samples.DeltaEpsilon[j]);
        if (withExperiment) {
            text += ',';
            appendNumber(text, samples.Experiment[j]);
        }
        text += '\n';
    }
    return text;
}

std::string StatesCsvText(const ExcitationTable& table) {
    std::string text =
        "state,energy_eV,wavelength_nm,wavenumber_cm-1,f,r_velocity,r_length,label\n";
    for (int i = 1; i <= table.StateCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        text += std::to_string(i);
        for (const double value : {table.EnergyEv[at], table.WavelengthNm[at],
                                   table.WavenumberCm[at], table.OscStrength[at]}) {
            text += ',';
            appendNumber(text, value);
        }
        appendStrength(text, table.RotatoryVelocity, at);
        appendStrength(text, table.RotatoryLength, at);
        text += ',';
        if (at < table.StateLabel.size()) appendText(text, table.StateLabel[at]);
        text += '\n';
    }
    return text;
}

}  // namespace quelvant
