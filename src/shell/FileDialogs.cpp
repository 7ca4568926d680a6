#include "shell/FileDialogs.h"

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
    SaveLastDir(session.Folders, *chosen);
    return chosen;
}

}  // namespace quelvant
