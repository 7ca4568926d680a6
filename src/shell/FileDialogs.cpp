/*
 * Runs the dialogs of the file commands. Each one reloads the remembered folder, offers it to the
 * prompter and remembers the chosen file's folder before returning. The open form also records the
 * path as DataFileName, and the save form refuses the data file read last.
 */
#include "shell/FileDialogs.h"

#include "common/Error.h"
#include "common/FileIdentity.h"

namespace quelvant {

std::optional<std::string> ChooseDataFile(Session& session, Host& host) {
    LoadLastDir(session.Folders);
    auto chosen = host.prompter.openFile(session.Folders.LastDir);
    if (!chosen) return std::nullopt;
    session.Table.DataFileName = *chosen;
    SaveLastDir(session.Folders, *chosen);
    return chosen;
}

std::optional<std::string> ChooseFileToSave(Session& session, Host& host,
                                            Prompter::SaveDialog dialog,
                                            const std::string& proposedName) {
    LoadLastDir(session.Folders);
    auto chosen = host.prompter.saveFile(dialog, session.Folders.LastDir, proposedName);
    if (!chosen) return std::nullopt;
    // The folder is saved before the data-file check, so it is kept even when the save is then
    // refused.
    SaveLastDir(session.Folders, *chosen);
    // The file read last holds what the window shows; a save never puts something else there.
    const std::string& data = session.Table.DataFileName;
    if (!data.empty() && SameFile(*chosen, data))
        throw Error("Cannot write file " + *chosen + ": it is the data file read last (" + data +
                    "), which a save never overwrites");
    return chosen;
}

}  // namespace quelvant
