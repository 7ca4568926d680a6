/*
 * Saves the energy and wavelength spectra. Each Save command asks its own save dialog for a path
 * and, unless the user cancels, writes the text built from Plot or Nm through WriteFileAtomically.
 * The text builders need no dialog and can also be called on their own.
 */
#include "common/AtomicFile.h"
#include "export/SpectrumFile.h"
#include "shell/Fields.h"
#include "shell/FileCommands.h"
#include "shell/FileDialogs.h"

namespace quelvant {

void SaveEnergySpectrum(Session& session, Host& host) {
    // No proposed name is passed, so the dialog offers its own last choice. A cancel writes
    // nothing.
    if (const auto chosen = ChooseFileToSave(session, host, Prompter::SaveDialog::Main, {}))
        WriteEnergySpectrumTo(session, *chosen);
}

// The rows carry the energies at which SpectrumEv was sampled, which Draw keeps beside it.
std::string EnergySpectrumFile(const Session& session) {
    return EnergySpectrumFileText(session.Plot);
}

void WriteEnergySpectrumTo(const Session& session, const std::string& path) {
    WriteFileAtomically(path, EnergySpectrumFile(session));
}

void SaveWavelengthSpectrum(Session& session, Host& host) {
    // The Wavelength dialog remembers its last choice apart from the Main one used for energy
    // spectra.
    if (const auto chosen = ChooseFileToSave(session, host, Prompter::SaveDialog::Wavelength, {}))
        WriteWavelengthSpectrumTo(session, *chosen);
}

std::string WavelengthSpectrumFile(const Session& session) {
    // Built from session.Nm alone, not from Plot.
    return WavelengthSpectrumFileText(session.Nm);
}

void WriteWavelengthSpectrumTo(const Session& session, const std::string& path) {
    WriteFileAtomically(path, WavelengthSpectrumFile(session));
}

}  // namespace quelvant
