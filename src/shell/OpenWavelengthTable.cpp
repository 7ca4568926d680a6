#include <utility>

#include "input/WavelengthTableReader.h"
#include "shell/Drawing.h"
#include "shell/FileCommands.h"
#include "shell/FileDialogs.h"

namespace quelvant {

namespace {

// What the import does whether or not a table was loaded: redraw from the current table and
// fields, set the wavelength limit of the ESI conditions to the range's lower wavelength, and
// hide the ESI data, which describe no table import. A failing Draw stops here, before the rest.
void finishImport(Session& session, Host& host) {
    Draw(session, host);
    host.fields.setText(Field::NmLimit, host.fields.text(Field::LeftNm));
    session.EsiGridVisible = false;
}

}  // namespace

void OpenWavelengthTable(Session& session, Host& host) {
    if (const auto chosen = ChooseDataFile(session, host))
        LoadWavelengthTable(session, host, *chosen);
    else
        finishImport(session, host);
}

void LoadWavelengthTable(Session& session, Host& host, const std::string& path) {
    session.Table.DataFileName = path;
    // Read and list into fresh data, so that a bad line leaves the loaded table, its listing and
    // its plot as they were.
    ExcitationTable table = ReadWavelengthTable(path);
    table.DataFileName = path;
    TextTable listing = ConvertAndListStates(table, session.DecimalSeparator);
    session.Table = std::move(table);
    session.Conformers.reset();
    session.StateListing = std::move(listing);
    // The ESI records still describe the log loaded before, if any; its contributions must never
    // be written against the states of this table.
    session.Esi.MatchesTable = false;
    finishImport(session, host);
}

}  // namespace quelvant
