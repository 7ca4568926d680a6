/*
 * Reads an output file into a LoadedStates. The reader that RecogniseOutput picks fills the states
 * and collects notes, which the user sees whether the read succeeds or throws. The listing and ESI
 * records are then built from those states.
 */
#include "shell/LoadedStates.h"

#include <utility>

#include "common/LineReader.h"
#include "input/OutputReaders.h"
#include "shell/ConditionFields.h"

namespace quelvant {

namespace {

void tell(Host& host, const ReaderNotes& notes) {
    for (const std::string& note : notes) host.prompter.message(note);
}

}  // namespace

LoadedStates ReadLoadedStates(const std::string& path, Host& host, char decimalSeparator) {
    LineReader reader(path);
    ReaderNotes notes;
    ExcitedStates states;
    try {
        const OutputReader& entry = RecogniseOutput(reader);
        if (host.recognised) host.recognised(entry.Program);
        states = entry.Read(reader, notes);
    } catch (...) {
        // The notes are shown before rethrowing, so the user learns what the reader noticed in a
        // file it refused.
        tell(host, notes);
        throw;
    }
    tell(host, notes);

    LoadedStates loaded;
    loaded.Listing = ListStates(states.Table, decimalSeparator);
    loaded.Esi = BuildEsiRecords(std::move(states.Block), path, states.Table.StateCount,
                                 StyleIn(host.fields), states.AlphaExcess);
    // When RedrawWithBlockValues is false, StateValues is emptied, so later redraws keep the
    // table's own values.
    if (!states.RedrawWithBlockValues) loaded.Esi.StateValues.clear();
    loaded.Table = std::move(states.Table);
    return loaded;
}

}  // namespace quelvant
