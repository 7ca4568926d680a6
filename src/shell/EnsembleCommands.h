#pragma once

#include <string>
#include <vector>

#include "shell/Ensemble.h"
#include "shell/Session.h"

namespace quelvant {

// What loading the conformers left: the ensemble and, per conformer in order, the messages its
// load gave (led by nothing; the caller knows which file each belongs to).
struct LoadedEnsemble {
    Ensemble Loaded;
    std::vector<std::vector<std::string>> Messages;
};

// Loads each output as a conformer, as "Open_Gaussian_Log" would in a window whose fields hold
// what `fields` holds now, `jobs` at a time; the result does not depend on jobs. A conformer that
// fails to load is an Error led by its path; nothing of the session is touched either way.
LoadedEnsemble LoadConformers(const std::vector<std::string>& paths, const Fields& fields,
                              char decimalSeparator, unsigned jobs);

// Makes the ensemble the session's: the weighted states become the table that every spectrum,
// figure and file is made of, the shown conformer's listing and ESI records are shown, and the
// energy plot is drawn as after a load. The ensemble window calls it again with each change (a
// tick, the temperature, the energy, the conformer shown). An ensemble that cannot be weighed (no
// conformer ticked, an energy missing) is an Error that leaves the session as it was.
void ShowEnsemble(Session& session, Host& host, Ensemble ensemble);

// The table of states the ESI table is written from: the shown conformer's in an ensemble.
const ExcitationTable& EsiStates(const Session& session);

}  // namespace quelvant
