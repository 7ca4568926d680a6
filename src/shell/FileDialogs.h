#pragma once

#include <optional>
#include <string>

#include "shell/Session.h"

namespace quelvant {

// Every file command runs its dialog the same way: the remembered folder is reloaded and offered,
// and a chosen file's folder is remembered before the command's own work, so that it is kept even
// when that work fails. Nothing when the user cancelled.

// The open dialog of the two readers; the chosen path also becomes DataFileName.
std::optional<std::string> ChooseDataFile(Session& session, Host& host);

// A save dialog; proposedName empty lets the dialog propose its last choice. Choosing the data file
// read last (by any path) is an Error after the folder is remembered.
std::optional<std::string> ChooseFileToSave(Session& session, Host& host,
                                            Prompter::SaveDialog dialog,
                                            const std::string& proposedName);

}  // namespace quelvant
