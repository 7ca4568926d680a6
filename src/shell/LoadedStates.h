#pragma once

#include <string>

#include "common/TextTable.h"
#include "esi/EsiBlockLoader.h"
#include "input/ExcitationTable.h"
#include "shell/Session.h"

namespace quelvant {

// What a load of an output file hands over before anything on screen changes: the states, their
// listing and the ESI records.
struct LoadedStates {
    ExcitationTable Table;
    TextTable Listing;
    EsiBlock Esi;
};

// Reads the states and orbital pairs of any program's output with the reader the table of readers
// chooses by the file's first lines, telling the user what the reader noticed (also when it then
// refuses the file), and builds the listing and the ESI records in the style of the fields.
// Esi.StateValues holds the values later redraws take, empty where the table's values stay.
LoadedStates ReadLoadedStates(const std::string& path, Host& host, char decimalSeparator);

}  // namespace quelvant
