#include "common/AtomicFile.h"
#include "esi/EsiTableWriter.h"
#include "shell/ConditionFields.h"
#include "shell/EnsembleCommands.h"
#include "shell/FileCommands.h"
#include "shell/FileDialogs.h"

namespace quelvant {

void SaveEsiTable(Session& session, Host& host) {
    if (const auto chosen = ChooseFileToSave(session, host, Prompter::SaveDialog::Main,
                                             ProposedEsiName(session.Table.DataFileName)))
        WriteEsiTableTo(session, host.fields, *chosen);
}

std::string EsiTableFile(const Session& session, const Fields& fields) {
    const EsiThresholds thresholds = ReadEsiThresholds(fields, session.DecimalSeparator);
    return EsiTableText(EsiStates(session), session.Esi, thresholds, session.DecimalSeparator);
}

// Every threshold and every coefficient is read before the file is touched, so a bad one never
// leaves a half-written table in place of the user's file.
void WriteEsiTableTo(const Session& session, const Fields& fields, const std::string& path) {
    WriteFileAtomically(path, EsiTableFile(session, fields));
}

std::string ProposedEsiName(const std::string& dataFileName) {
    // Drops a dot and a three-letter extension; the rule counts characters, whatever they are.
    constexpr std::size_t kExtension = 4;
    if (dataFileName.size() <= kExtension) return "_ESI.txt";
    return dataFileName.substr(0, dataFileName.size() - kExtension) + "_ESI.txt";
}

}  // namespace quelvant
