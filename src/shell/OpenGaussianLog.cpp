#include <string>
#include <utility>

#include "common/Error.h"
#include "esi/EsiBlockLoader.h"
#include "esi/TransitionLabel.h"
#include "input/GaussianLogReader.h"
#include "shell/ConditionFields.h"
#include "shell/Drawing.h"
#include "shell/FileCommands.h"
#include "shell/FileDialogs.h"

namespace quelvant {

namespace {

// Refuses what would replace the loaded data by nothing useful: a file without states, and a
// listing whose block never ends (Gaussian 03 logs print no " SavETr:  " line), whose
// contributions could not be told from the rest of the log.
void requireLoadableLog(const LogScan& scan, const std::string& path) {
    if (scan.StateLines == 0)
        throw Error("The file " + path +
                    " holds no excited states (no line begins with \" Excited State \"), so "
                    "nothing was loaded");
    if (scan.StateCount() == 0)
        throw Error("In the file " + path + " the last listing of excited states, from line " +
                    std::to_string(scan.ListingLine) + ", holds no states, so nothing was loaded");
    if (scan.ListingCount > 0 && scan.ListingEndLine == 0)
        throw Error("In the file " + path + " the listing of excited states that starts on line " +
                    std::to_string(scan.ListingLine) +
                    " has no end (no line beginning with \" SavETr:  \" follows it, as in logs "
                    "of Gaussian 03), so its orbital contributions cannot be read; nothing was "
                    "loaded");
}

}  // namespace

void OpenGaussianLog(Session& session, Host& host) {
    if (const auto chosen = ChooseDataFile(session, host)) LoadGaussianLog(session, host, *chosen);
}

void LoadGaussianLog(Session& session, Host& host, const std::string& path) {
    session.Table.DataFileName = path;

    const LogScan scan = ScanGaussianLog(path);
    for (const std::string& message : ScanMessages(scan)) host.prompter.message(message);
    requireLoadableLog(scan, path);

    // Everything is read into fresh data first: a failure anywhere in the log leaves the table,
    // listing, plot and ESI records of the earlier load as they were.
    ExcitationTable table;
    table.DataFileName = path;
    ResizeExcitationTable(table, scan.StateCount());
    ReadStateLines(path, scan, table);
    TextGrid listing = ConvertAndListStates(table, session.DecimalSeparator);

    ExcitationTable refined = table;
    EsiBlock esi = LoadEsiBlock(path, scan.BlockStartLine(), scan.BlockEndLine(), refined,
                                StyleIn(host.fields));

    session.Table = std::move(table);
    session.StateListing = std::move(listing);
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

    if (esi.StateRowsFound != session.Table.StateCount)
        host.prompter.message(std::string(kStateCountMismatchMessage));
    host.fields.setText(Field::HomoPosition, std::to_string(esi.Homo));
    // The picture keeps the listing's values; later redraws use the values the block gives.
    session.Table = std::move(refined);
    session.Esi = std::move(esi.Records);
    session.Esi.MatchesTable = true;
    host.prompter.message(ConditionsMessage(host.fields));
}

}  // namespace quelvant
