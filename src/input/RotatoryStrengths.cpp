/*
 * Attaches printed rotatory strengths to the states of an ExcitationTable, and converts gauge
 * names to and from Gauge. Rows and state names meet through key, which strips leading zeros from
 * a purely numeric name, so "03" and "3" match while labels must match exactly. Both attach paths
 * grow each gauge's vector to at least StateCount + 10, use indices 1..StateCount, and clear those
 * entries first, so a state without a row ends with no value.
 */
#include "input/RotatoryStrengths.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

namespace quelvant {

namespace {

// Only ASCII digits count: no sign, point or space.
bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// At least one character stays, so "000" becomes "0".
std::string_view withoutLeadingZeros(std::string_view digits) {
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    return digits;
}

// Lowers ASCII letters only, without regard to locale.
std::string lower(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return result;
}

// The text two names of one state share: a number without its leading zeros, else the name.
std::string key(std::string_view name) {
    return std::string(allDigits(name) ? withoutLeadingZeros(name) : name);
}

// emplace keeps the first row for a key, so a later row naming the same state is ignored; index 0
// is unused, and a state beyond names.size() gets no R.
void attach(std::vector<std::optional<double>>& strengths, int stateCount,
            const std::vector<std::string>& names, const std::vector<RotatoryRow>& rows) {
    std::unordered_map<std::string, double> byState;
    for (const RotatoryRow& row : rows) byState.emplace(key(row.State), row.R);
    strengths.resize(std::max(strengths.size(), static_cast<std::size_t>(stateCount) + 10));
    for (int i = 1; i <= stateCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        strengths[at].reset();
        if (at > names.size()) continue;
        if (const auto found = byState.find(key(names[at - 1])); found != byState.end())
            strengths[at] = found->second;
    }
}

}  // namespace

std::string_view GaugeName(Gauge gauge) {
    return gauge == Gauge::Velocity ? "velocity" : "length";
}

// Case-insensitive: "Velocity" and "LENGTH" both match.
std::optional<Gauge> GaugeOfName(std::string_view name) {
    const std::string word = lower(name);
    if (word == "velocity") return Gauge::Velocity;
    if (word == "length") return Gauge::Length;
    return std::nullopt;
}

bool SameState(std::string_view row, std::string_view name) {
    return key(row) == key(name);
}

void AttachRotatoryStrengths(ExcitationTable& table, const std::vector<std::string>& stateNames,
                             const RotatoryRows& rows) {
    attach(table.RotatoryVelocity, table.StateCount, stateNames, rows.Velocity);
    attach(table.RotatoryLength, table.StateCount, stateNames, rows.Length);
}

void AttachRotatoryStrengthsByNumber(ExcitationTable& table, const RotatoryRows& rows) {
    // Only a row that names a whole number names a state here: it is taken by its number, the
    // first row of a number winning, as AttachRotatoryStrengths would take it by name.
    const auto attachByNumber = [&table](std::vector<std::optional<double>>& strengths,
                                         const std::vector<RotatoryRow>& gauge) {
        const auto count = static_cast<std::size_t>(table.StateCount);
        strengths.resize(std::max(strengths.size(), count + 10));
        // With StateCount 3 this clears entries 1..3 of a vector of at least 13.
        std::fill(strengths.begin() + 1, strengths.begin() + static_cast<long>(count) + 1,
                  std::nullopt);
        for (const RotatoryRow& row : gauge) {
            if (!allDigits(row.State)) continue;
            const std::string_view digits = withoutLeadingZeros(row.State);
            std::size_t state = 0;
            if (digits.size() > 9 ||
                std::from_chars(digits.data(), digits.data() + digits.size(), state).ec !=
                    std::errc())
                continue;
            // The entries were cleared just above, so `!strengths[state]` keeps the first row for
            // each number; numbers outside 1..StateCount are dropped.
            if (state >= 1 && state <= count && !strengths[state]) strengths[state] = row.R;
        }
    };
    attachByNumber(table.RotatoryVelocity, rows.Velocity);
    attachByNumber(table.RotatoryLength, rows.Length);
}

}  // namespace quelvant
