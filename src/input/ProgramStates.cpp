/*
 * Turns the states that a reader collected into the shared ExcitedStates result. Each state
 * becomes an EnergyState that carries its orbital pairs as block rows. The first and last state
 * lines become notes, the reader's own notes follow them, and StatesFromEnergies builds the rest.
 * RequireStates and NoteMissingContributions are checks that readers run on their ProgramStates.
 */
#include "input/ProgramStates.h"

#include <algorithm>

#include "common/Error.h"
#include "common/ErrorContext.h"
#include "input/BlockRowMaking.h"
#include "input/EnergyStates.h"

namespace quelvant {

// Number keeps the integer and Text the printed form. AbsoluteOrbital(33, 'A') gives "33A", while
// the default spin 0 leaves "33" with nothing appended.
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

ExcitedStates ExcitedStatesOf(const ProgramStates& states, const std::string& path,
                              ReaderNotes& notes) {
    long first = 0, last = 0;
    std::vector<EnergyState> energies;
    // Each state must have a positive energy. The test is written negated, so zero, negative and
    // NaN energies are all refused.
    for (const ProgramState& s : states.States) {
        // A state whose energy line is missing (an output cut inside its block).
        if (!(s.EnergyEv > 0))
            throw Error(LineContext(path, s.Line, s.Text) +
                        "no excitation energy was found for this state");
        // first uses 0 to mean unset. States are not assumed to be in line order, so the smallest
        // and largest line numbers are taken.
        first = first == 0 ? s.Line : std::min(first, s.Line);
        last = std::max(last, s.Line);
        EnergyState state{s.EnergyEv, s.OscStrength, s.Kind, s.Line, {}};
        for (const ProgramContribution& c : s.Contributions) {
            ContributionRow pair;
            pair.FirstText = c.From.Text;
            pair.SecondText = c.To.Text;
            // An orbital known only by its label has no number, so the first orbital becomes 0,
            // while the second orbital keeps the optional as it is.
            pair.FirstOrbital = c.From.Number.value_or(0);
            pair.SecondOrbital = c.To.Number;
            pair.Direction = c.DeExcitation ? Arrow::DeExcitation : Arrow::Excitation;
            pair.Coefficient = c.Coefficient;
            state.Pairs.push_back(ContributionBlockRow(pair, c.Line, c.Text));
        }
        energies.push_back(std::move(state));
    }
    notes.push_back("The starting line of excitations detected! Starting from Line #" +
                    std::to_string(first));
    notes.push_back("The ending line of excitations detected! Ending at Line #" +
                    std::to_string(last));
    notes.insert(notes.end(), states.Notes.begin(), states.Notes.end());
    // AlphaExcess is copied after StatesFromEnergies runs, because the energies carry no electron
    // counts.
    ExcitedStates result = StatesFromEnergies(energies, path);
    result.AlphaExcess = states.AlphaExcess;
    return result;
}

void NoteMissingContributions(ProgramStates& states, const std::string& program) {
    const bool none = std::all_of(states.States.begin(), states.States.end(),
                                  [](const ProgramState& s) { return s.Contributions.empty(); });
    // all_of is true for an empty list, so the emptiness test keeps the note off an output that
    // has no states.
    if (none && !states.States.empty())
        states.Notes.push_back("This " + program +
                               " output gives no orbital contributions: the ESI table lists the "
                               "states without them.");
}

}  // namespace quelvant
