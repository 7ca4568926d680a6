/*
 * Writes a measured spectrum as CSV with CR LF line ends: the x, y and photon energy of each
 * point.
 */
#include "export/ExperimentCsv.h"

#include <charconv>

#include "common/AtomicFile.h"
#include "common/Error.h"
#include "common/NumberText.h"

namespace quelvant {

namespace {

void append(std::string& text, double value) {
    text += ShortestText(value);
}

}  // namespace

std::string ExperimentCsvText(const MeasuredSpectrum& measured) {
    // All three columns must hold one value per point; an energyEv or y of another length than x
    // is refused with an Error.
    if (measured.y.size() != measured.x.size() || measured.energyEv.size() != measured.x.size())
        throw Error("The experimental spectrum has no photon energies to save");
    std::string text = "x,y,energy_eV\r\n";
    for (std::size_t i = 0; i < measured.x.size(); ++i) {
        append(text, measured.x[i]);
        text += ',';
        append(text, measured.y[i]);
        text += ',';
        append(text, measured.energyEv[i]);
        text += "\r\n";
    }
    return text;
}

void WriteExperimentCsv(const std::string& path, const MeasuredSpectrum& measured) {
    // The whole text is built, and may throw, before WriteFileAtomically is called.
    WriteFileAtomically(path, ExperimentCsvText(measured));
}

}  // namespace quelvant
