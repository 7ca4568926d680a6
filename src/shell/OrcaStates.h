#pragma once

#include <string>

#include "common/TextGrid.h"
#include "esi/EsiBlockLoader.h"
#include "input/ExcitationTable.h"
#include "shell/Session.h"

namespace quelvant {

// What a load of an output file hands over before anything on screen changes: the states, their
// listing and the ESI records.
struct LoadedStates {
    ExcitationTable Table;
    TextGrid Listing;
    EsiBlock Esi;
};

// Reads the states and orbital pairs of an ORCA TD-DFT, TDA or CIS output, telling the user where
// its absorption table starts and ends and what else the reader noticed. The table and its
// listing hold the values the output's table gives (the wavenumber as printed, the wavelength and
// energy following from it), so the block values leave them as they are (Esi.StateValues is
// empty). An output without a usable absorption table is an Error naming the file.
LoadedStates ReadOrcaStates(const std::string& path, Host& host, char decimalSeparator);

}  // namespace quelvant
