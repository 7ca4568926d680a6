#include "input/RotatoryStrengths.h"

#include <algorithm>
#include <unordered_map>

namespace quelvant {

namespace {

bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view withoutLeadingZeros(std::string_view digits) {
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    return digits;
}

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
    std::vector<std::string> names;
    for (int i = 1; i <= table.StateCount; ++i) names.push_back(std::to_string(i));
    AttachRotatoryStrengths(table, names, rows);
}

}  // namespace quelvant
