#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/ExcitationTable.h"

namespace quelvant {

// The two forms of the rotatory strength outputs print: from the velocity form of the electric
// transition dipole (origin-independent) and from its length form.
enum class Gauge { Velocity, Length };

// "velocity" or "length", as messages, options and file headers name them.
std::string_view GaugeName(Gauge gauge);
// "velocity" or "length" (any case) into the gauge; anything else is nothing.
std::optional<Gauge> GaugeOfName(std::string_view name);

// One printed row of rotatory strength: the state as the row names it (its number, or a label
// such as "1-3Bu"), R in 1e-40 erg esu cm / G, and the row's line.
struct RotatoryRow {
    std::string State;
    double R = 0;
    long Line = 0;
};

// The rows of each gauge that belong to the states a reader hands over, in file order.
struct RotatoryRows {
    std::vector<RotatoryRow> Velocity;
    std::vector<RotatoryRow> Length;
};

// Whether a row's state names the same state as `name`: equal numbers when both are whole
// numbers ("3" and "03"), equal texts otherwise.
bool SameState(std::string_view row, std::string_view name);

// Gives states 1..StateCount the R of the row naming them (stateNames[i - 1] is state i's name),
// in each gauge; the first row wins when two name one state. A state without a row keeps no R.
void AttachRotatoryStrengths(ExcitationTable& table, const std::vector<std::string>& stateNames,
                             const RotatoryRows& rows);

// The same where states are named by their numbers 1..StateCount.
void AttachRotatoryStrengthsByNumber(ExcitationTable& table, const RotatoryRows& rows);

}  // namespace quelvant
