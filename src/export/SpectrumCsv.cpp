#include "export/SpectrumCsv.h"

#include <charconv>
#include <cmath>

#include "common/AtomicFile.h"
#include "common/NumberText.h"
#include "spectrum/MolarAbsorptivity.h"

namespace quelvant {

namespace {

void appendNumber(std::string& row, double value) {
    if (std::isfinite(value)) row += ShortestText(value);
}

}  // namespace

std::string SpectrumCsvText(const SpectrumSamples& samples, bool withBands) {
    std::string text = "energy_eV,wavelength_nm,wavenumber_cm-1,f_per_eV,epsilon_L_mol-1_cm-1";
    if (withBands)
        for (std::size_t s = 1; s <= samples.StateBands.size(); ++s)
            text += ",S" + std::to_string(s);
    const bool withExperiment = !samples.Experiment.empty();
    if (withExperiment) text += ",experiment";
    text += '\n';
    for (std::size_t j = 0; j < samples.Total.size(); ++j) {
        appendNumber(text, samples.EnergyEv[j]);
        text += ',';
        appendNumber(text, samples.WavelengthNm[j]);
        text += ',';
        appendNumber(text, samples.WavenumberCm[j]);
        text += ',';
        appendNumber(text, samples.Total[j]);
        text += ',';
        appendNumber(text, MolarAbsorptivity(samples.Total[j]));
        if (withBands)
            for (const std::vector<double>& band : samples.StateBands) {
                text += ',';
                appendNumber(text, band[j]);
            }
        if (withExperiment) {
            text += ',';
            appendNumber(text, samples.Experiment[j]);
        }
        text += '\n';
    }
    return text;
}

void WriteSpectrumCsv(const std::string& path, const SpectrumSamples& samples, bool withBands) {
    WriteFileAtomically(path, SpectrumCsvText(samples, withBands));
}

}  // namespace quelvant
