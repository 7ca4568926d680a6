#include <utility>

#include "input/WavelengthTableReader.h"
#include "shell/Drawing.h"
#include "shell/FileCommands.h"

namespace quelvant {

namespace {

// What the import does whether or not a table was loaded: redraw from the current table and
// fields, set the wavelength limit of the ESI conditions to the range's lower wavelength, and
// hide the ESI data, which describe no table import. A failing Draw stops here, before the rest.
void finishImport(Session& session, Host& host) {
    Draw(session, host);
    host.fields.setText("nm_limit", host.fields.text("Edit3"));
    session.EsiGridVisible = false;
}

}  // namespace

void OpenWavelengthTable(Session& session, Host& host) {
    LoadLastDir(session.Folders);
    const auto chosen = host.prompter.openFile(session.Folders.LastDir);
    if (!chosen) {
        finishImport(session, host);
        return;
    }
    session.Table.DataFileName = *chosen;
    SaveLastDir(session.Folders, *chosen);
    LoadWavelengthTable(session, host, *chosen);
}

void LoadWavelengthTable(Session& session, Host& host, const std::string& path) {
    session.Table.DataFileName = path;
    // Read and list into fresh data, so that a bad line leaves the loaded table, its listing and
    // its plot as they were.
    ExcitationTable table = ReadWavelengthTable(path);
    table.DataFileName = path;
    TextGrid listing = ConvertAndListStates(table, session.DecimalSeparator);
    session.Table = std::move(table);
    session.StateListing = std::move(listing);
    // The ESI records still describe the log loaded before, if any; its contributions must never
    // be written against the states of this table.
    session.Esi.MatchesTable = false;
    finishImport(session, host);
}

}  // namespace quelvant
