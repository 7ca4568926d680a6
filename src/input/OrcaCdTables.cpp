/*
 * Collects ORCA's CD tables as a small state machine over trimmed lines. A title picks the length
 * or velocity list and empties it. Lines up to the first rule and then the header up to the second
 * rule are passed over. Each row after that adds a state name, R and line until a blank line or
 * rule ends the table. absorptionStarts discards everything collected so far.
 */
#include "input/OrcaCdTables.h"

#include <array>

#include "common/Error.h"
#include "common/NumberText.h"
#include "input/LineSplitter.h"

namespace quelvant {

namespace {

constexpr std::string_view kLengthTitle = "CD SPECTRUM VIA TRANSITION ELECTRIC DIPOLE MOMENTS";
constexpr std::string_view kOlderTitle = "CD SPECTRUM";
constexpr std::string_view kVelocityTitle = "CD SPECTRUM VIA TRANSITION VELOCITY DIPOLE MOMENTS";

// The widest row: "0-1Ag", "->", "1-1Bu", eV, cm-1, nm, R, MX, MY, MZ.
constexpr std::size_t kMostWords = 12;

bool isRule(std::string_view text) {
    return text.starts_with("---");
}

}  // namespace

bool OrcaCdTables::read(std::string_view text, long number) {
    switch (part_) {
        case Part::None:
            // Titles are compared whole, so the bare older title cannot match the longer ones.
            if (text == kLengthTitle || text == kOlderTitle) {
                table_ = &rows_.Length;
            } else if (text == kVelocityTitle) {
                table_ = &rows_.Velocity;
            } else {
                return false;
            }
            // A later table of the same gauge replaces the earlier one.
            table_->clear();
            part_ = Part::TitleRule;
            return true;
        case Part::TitleRule:
            if (isRule(text)) part_ = Part::Header;
            return true;
        case Part::Header:
            if (isRule(text)) part_ = Part::Rows;
            return true;
        case Part::Rows:
            break;
    }
    if (text.empty() || isRule(text)) {
        part_ = Part::None;
        return true;
    }
    std::array<std::string_view, kMostWords> w;
    const std::size_t count = SplitWords(text, w);
    // Example "0-1Ag -> 1-1Bu 5.352154 43168.0 231.7 -0.00000": w[1] is "->", so the state is w[2]
    // "1-1Bu" and R is w[6]. In "2 46230.3 216.3 0.00010" the state is "2" and R is w[3].
    const bool labelled = count > 1 && w[1] == "->";
    const std::size_t stateAt = labelled ? 2 : 0;
    const std::size_t rAt = labelled ? 6 : 3;
    // Short rows and "spin forbidden" rows are still consumed as table lines but add no R.
    if (count <= rAt || w[rAt] == "spin") return true;
    try {
        table_->push_back({std::string(w[stateAt]), FileNumber(w[rAt]), number});
    } catch (const Error&) {
        // An unreadable R leaves the state without one, as a missing row does.
    }
    return true;
}

void OrcaCdTables::absorptionStarts() {
    rows_ = {};
    part_ = Part::None;
}

}  // namespace quelvant
