#include "input/ProgramStates.h"

#include <algorithm>

#include "common/Error.h"

namespace quelvant {

ProgramOrbital AbsoluteOrbital(int number, char spin) {
    ProgramOrbital orbital{std::to_string(number), number};
    if (spin != 0) orbital.Text += spin;
    return orbital;
}

void RequireStates(const ProgramStates& states, const std::string& path,
                   const std::string& missing) {
    if (states.States.empty())
        throw Error("The file " + path + " has no excited states: " + missing +
                    " (a ground-state run, or an output that stopped before them)");
}

void NoteMissingContributions(ProgramStates& states, const std::string& program) {
    const bool none = std::all_of(states.States.begin(), states.States.end(),
                                  [](const ProgramState& s) { return s.Contributions.empty(); });
    if (none && !states.States.empty())
        states.Notes.push_back("This " + program +
                               " output gives no orbital contributions: the ESI table lists the "
                               "states without them.");
}

}  // namespace quelvant
