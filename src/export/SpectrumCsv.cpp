/*
 * Turns sampled spectrum data into CSV text held in one string, which WriteSpectrumCsv then passes
 * whole to WriteFileAtomically. SpectrumCsvText writes the header first, then one row per grid
 * point. Every number goes through AppendCsvNumber, and the molar absorptivity column is computed
 * from Total rather than stored.
 */
#include "export/SpectrumCsv.h"

#include <charconv>

#include "common/AtomicFile.h"
#include "export/CsvCells.h"
#include "spectrum/MolarAbsorptivity.h"

namespace quelvant {

std::string SpectrumCsvText(const SpectrumSamples& samples, bool withBands) {
    std::string text = "energy_eV,wavelength_nm,wavenumber_cm-1,f_per_eV,epsilon_L_mol-1_cm-1";
    // Each state band adds one column, numbered from 1, so three bands add ",S1,S2,S3".
    if (withBands)
        for (std::size_t s = 1; s <= samples.StateBands.size(); ++s)
            text += ",S" + std::to_string(s);
    // Each row reads Experiment[j], so a non-empty Experiment needs at least as many points as
    // Total.
    const bool withExperiment = !samples.Experiment.empty();
    if (withExperiment) text += ",experiment";
    text += '\n';
    // The row count comes from Total, and every other vector is read at the same index j.
    for (std::size_t j = 0; j < samples.Total.size(); ++j) {
        AppendCsvNumber(text, samples.EnergyEv[j]);
        text += ',';
        AppendCsvNumber(text, samples.WavelengthNm[j]);
        text += ',';
        AppendCsvNumber(text, samples.WavenumberCm[j]);
        text += ',';
        AppendCsvNumber(text, samples.Total[j]);
        text += ',';
        AppendCsvNumber(text, MolarAbsorptivity(samples.Total[j]));
        if (withBands)
            for (const std::vector<double>& band : samples.StateBands) {
                text += ',';
                AppendCsvNumber(text, band[j]);
            }
        if (withExperiment) {
            text += ',';
            AppendCsvNumber(text, samples.Experiment[j]);
        }
        text += '\n';
    }
    return text;
}

void WriteSpectrumCsv(const std::string& path, const SpectrumSamples& samples, bool withBands) {
    WriteFileAtomically(path, SpectrumCsvText(samples, withBands));
}

}  // namespace quelvant
