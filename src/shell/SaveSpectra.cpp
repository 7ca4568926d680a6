#include "common/AtomicFile.h"
#include "export/SpectrumFile.h"
#include "shell/Fields.h"
#include "shell/FileCommands.h"
#include "shell/FileDialogs.h"

namespace quelvant {

void SaveEnergySpectrum(Session& session, Host& host) {
    if (const auto chosen = ChooseFileToSave(session, host, Prompter::SaveDialog::Main, {}))
        WriteEnergySpectrumTo(session, host.fields, *chosen);
}

std::string EnergySpectrumFile(Session& session, const Fields& fields) {
    // The rows carry the energies at which SpectrumEv was sampled, which Draw took from these
    // same two fields.
    session.Plot.EnergyLow = NumberIn(fields, Field::RightEv, session.DecimalSeparator);
    session.Plot.EnergyHigh = NumberIn(fields, Field::LeftEv, session.DecimalSeparator);
    return EnergySpectrumFileText(session.Plot);
}

void WriteEnergySpectrumTo(Session& session, const Fields& fields, const std::string& path) {
    WriteFileAtomically(path, EnergySpectrumFile(session, fields));
}

void SaveWavelengthSpectrum(Session& session, Host& host) {
    if (const auto chosen = ChooseFileToSave(session, host, Prompter::SaveDialog::Wavelength, {}))
        WriteWavelengthSpectrumTo(session, *chosen);
}

std::string WavelengthSpectrumFile(const Session& session) {
    return WavelengthSpectrumFileText(session.Nm);
}

void WriteWavelengthSpectrumTo(const Session& session, const std::string& path) {
    WriteFileAtomically(path, WavelengthSpectrumFile(session));
}

}  // namespace quelvant
