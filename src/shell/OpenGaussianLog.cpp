#include <string>
#include <utility>

#include "common/Error.h"
#include "input/GaussianLogReader.h"
#include "shell/ConditionFields.h"
#include "shell/Drawing.h"
#include "shell/FileCommands.h"
#include "shell/FileDialogs.h"
#include "shell/LoadedStates.h"

namespace quelvant {

void OpenGaussianLog(Session& session, Host& host) {
    if (const auto chosen = ChooseDataFile(session, host))
        LoadProgramOutput(session, host, *chosen);
}

void LoadProgramOutput(Session& session, Host& host, const std::string& path) {
    session.Table.DataFileName = path;

    // Everything is read into fresh data first: a failure anywhere in the file leaves the table,
    // listing, plot and ESI records of the earlier load as they were.
    LoadedStates loaded = ReadLoadedStates(path, host, session.DecimalSeparator);
    EsiBlock& esi = loaded.Esi;

    session.Table = std::move(loaded.Table);
    session.Conformers.reset();
    session.StateListing = std::move(loaded.Listing);
    // The states are loaded whether or not their spectrum can be pictured (all f = 0 gives a
    // flat one), so a failing Draw is reported and the load goes on.
    try {
        Draw(session, host);
    } catch (const Error& e) {
        host.prompter.message(e.what());
    }
    // The limit is a wavelength: the range's lower wavelength edge.
    host.fields.setText(Field::NmLimit, host.fields.text(Field::LeftNm));
    session.EsiGridVisible = false;

    const bool mismatch = esi.StateRowsFound != session.Table.StateCount;
    host.fields.setText(Field::HomoPosition, std::to_string(esi.Homo));
    // The picture keeps the listing's values; later redraws use the values the block gives.
    TakeBlockValues(session.Table, esi.StateValues);
    session.Esi = std::move(esi.Records);
    session.Esi.MatchesTable = true;
    if (host.showResults) host.showResults();
    if (mismatch) host.prompter.message(std::string(kStateCountMismatchMessage));
    host.prompter.message(ConditionsMessage(host.fields));
}

}  // namespace quelvant
