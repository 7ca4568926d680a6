#pragma once

#include <string>
#include <vector>

#include "input/BlockRows.h"
#include "input/ExcitationTable.h"

namespace quelvant {

// What every reader of a program's output yields, whatever the program.
struct ExcitedStates {
    // StateCount states with wavelength, wavenumber, energy and f as the listing shows them;
    // StateCount + 10 long.
    ExcitationTable Table;
    // The state rows and their orbital pairs, in file order, from which the ESI records are built.
    BlockRows Block;
    // How many more alpha than beta electrons the molecule has (beta orbitals are named from the
    // beta HOMO); 0 for a closed shell or when the output does not say.
    int AlphaExcess = 0;
    // Whether the state rows' values replace the table's once the first picture is drawn: a
    // Gaussian log's listing derives wavenumber and energy from the rounded wavelength, while its
    // block states the energy itself.
    bool RedrawWithBlockValues = false;
};

// What a reader has to tell the user, in order (where the states start and end, which of several
// listings is used, what was made up for missing parts). A reader adds to it as it goes, so that
// what it said before refusing a file is shown with the refusal.
using ReaderNotes = std::vector<std::string>;

}  // namespace quelvant
