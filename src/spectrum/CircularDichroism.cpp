/*
 * Chooses which gauge's rotatory strengths an ECD spectrum uses and collects one R per state,
 * listing the states that lack one. The other gauge is used only when the requested gauge has no
 * strength at all. EcdStrengthNotes turns that choice into messages. DeltaEpsilonWeights turns
 * each state's energy and R into a band weight, and DeltaEpsilonSums passes those weights to
 * WeightedBandSums. Per-state vectors are indexed by state number from 1, and slot 0 stays zero.
 */
#include "spectrum/CircularDichroism.h"

#include "common/Error.h"
#include "common/PhysicalConstants.h"
#include "spectrum/SpectrumModel.h"

namespace quelvant {

namespace {

// Null when the state lies beyond the column or its entry is empty; otherwise a pointer into the
// table, valid only while the table lives.
const std::optional<double>* strengthOf(const ExcitationTable& table, Gauge gauge, int state) {
    const auto& column = gauge == Gauge::Velocity ? table.RotatoryVelocity : table.RotatoryLength;
    const auto at = static_cast<std::size_t>(state);
    return at < column.size() && column[at] ? &column[at] : nullptr;
}

int countOf(const ExcitationTable& table, Gauge gauge) {
    int count = 0;
    for (int i = 1; i <= table.StateCount; ++i)
        if (strengthOf(table, gauge, i)) ++count;
    return count;
}

// States {1, 4, 7} give "1, 4, 7"; none give an empty text.
std::string stateList(const std::vector<int>& states) {
    std::string text;
    for (std::size_t i = 0; i < states.size(); ++i)
        text += (i == 0 ? "" : ", ") + std::to_string(states[i]);
    return text;
}

}  // namespace

EcdStrengths ChooseRotatoryStrengths(const ExcitationTable& table, Gauge asked,
                                     const std::string& name) {
    const Gauge other = asked == Gauge::Velocity ? Gauge::Length : Gauge::Velocity;
    EcdStrengths strengths;
    strengths.Asked = asked;
    strengths.Used = asked;
    // Falls back only when the requested gauge has no strength at all; if it has even one, the
    // requested gauge is kept and its gaps are listed in Missing.
    if (countOf(table, asked) == 0) {
        if (countOf(table, other) == 0)
            throw Error("The file " + name +
                        " holds no rotatory strengths (in neither gauge), so it has no ECD "
                        "spectrum");
        strengths.Used = other;
    }
    // StateCount + 1 zeros, so slot 0 and every missing state add nothing to the band sum.
    strengths.R.assign(static_cast<std::size_t>(table.StateCount) + 1, 0.0);
    for (int i = 1; i <= table.StateCount; ++i) {
        // States are visited in increasing order, so Missing comes out sorted, which the single
        // cursor in EcdSamples' addStates needs.
        if (const auto* r = strengthOf(table, strengths.Used, i))
            strengths.R[static_cast<std::size_t>(i)] = **r;
        else
            strengths.Missing.push_back(i);
    }
    return strengths;
}

std::vector<std::string> EcdStrengthNotes(const EcdStrengths& strengths) {
    std::vector<std::string> notes;
    if (strengths.otherGauge())
        notes.push_back("The output prints rotatory strengths in the " +
                        std::string(GaugeName(strengths.Used)) + " gauge only; the ECD spectrum " +
                        "uses those instead of the " + std::string(GaugeName(strengths.Asked)) +
                        " gauge");
    if (!strengths.Missing.empty())
        notes.push_back(
            "State(s) " + stateList(strengths.Missing) + " have no rotatory strength in the " +
            std::string(GaugeName(strengths.Used)) + " gauge and add nothing to the ECD spectrum");
    return notes;
}

std::vector<double> DeltaEpsilonWeights(const ExcitationTable& table,
                                        const EcdStrengths& strengths) {
    std::vector<double> weights(static_cast<std::size_t>(table.StateCount) + 1, 0.0);
    // Requires EnergyEv and R to hold at least StateCount + 1 entries; slot 0 keeps its zero
    // weight.
    for (std::size_t i = 1; i < weights.size(); ++i)
        weights[i] = table.EnergyEv[i] * strengths.R[i] / kRotatoryStrengthPerDeltaEpsilon;
    return weights;
}

void DeltaEpsilonSums(const ExcitationTable& table, const EcdStrengths& strengths, double sigma,
                      const BandShape& shape, const std::vector<double>& energies, bool keepBands,
                      GaussianBands& sums, double negligible) {
    const std::vector<double> weights = DeltaEpsilonWeights(table, strengths);
    // WeightedBandSums gets a raw pointer into the local weights vector, which lives until this
    // call returns.
    WeightedBandSums(table, weights.data(), sigma, shape, energies, keepBands, sums, negligible);
}

}  // namespace quelvant
