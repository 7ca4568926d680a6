/*
 * Builds the two views ExcitedStates holds from a parsed OrcaOutput: an ExcitationTable indexed
 * from 1, and BlockRows laid out like a Gaussian log's excitation block. ReadOrcaStates runs
 * ReadOrcaOutput once, copies its messages into the notes, and builds both views from the same
 * output. Table entry n and the block's "n:" row therefore refer to the same state.
 */
#include "input/OrcaBlockRows.h"

#include <array>
#include <cctype>
#include <cstdio>

#include "common/NumberText.h"
#include "input/RotatoryStrengths.h"

namespace quelvant {

namespace {

// The grid shows numbers as the file would, with the period.
constexpr char kFileSeparator = '.';
// The column the Gaussian layout leaves free between coefficient and label.
constexpr std::size_t kWeightColumn = 4;

// Index 0 yields the empty name, 1 to 5 the spin names, and 6 or more "Mult6" and so on. kindOf
// calls it only with a positive multiplicity.
std::string multiplicityName(int multiplicity) {
    static constexpr std::array<const char*, 6> kNames{"",        "Singlet", "Doublet",
                                                       "Triplet", "Quartet", "Quintet"};
    if (multiplicity < static_cast<int>(kNames.size()))
        return kNames[static_cast<std::size_t>(multiplicity)];
    return "Mult" + std::to_string(multiplicity);
}

// "Triplet-Bu" for ORCA 6's "1-3Bu", as Gaussian writes "Triplet-BU"; the multiplicity alone
// where the older layout numbers its rows; ORCA's label where neither says the multiplicity.
std::string kindOf(const OrcaState& state) {
    // Example: Label "1-3Bu" with multiplicity 3. The digits after the hyphen are skipped, giving
    // "Triplet-Bu". A label without a hyphen, such as "3", gives just "Triplet", and multiplicity
    // 0 returns the label unchanged.
    if (state.Multiplicity <= 0) return state.Label;
    std::string kind = multiplicityName(state.Multiplicity);
    const std::size_t hyphen = state.Label.find('-');
    if (hyphen == std::string::npos) return kind;
    std::size_t at = hyphen + 1;
    while (at < state.Label.size() && std::isdigit(static_cast<unsigned char>(state.Label[at])))
        ++at;
    if (at < state.Label.size()) kind += "-" + state.Label.substr(at);
    return kind;
}

// Prints with a fixed number of decimals into a 64-byte buffer; snprintf truncates rather than
// overflows.
std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The nine cells repeat a Gaussian "Excited State" line. Energy and f are printed by FloatToStr
// with a period, the wavelength with two decimals, and Text joins the cells with single spaces.
BlockRow stateRow(const OrcaState& state, int number) {
    BlockRow row;
    row.RowKind = BlockRow::Kind::State;
    row.Line = state.Line;
    row.State = {state.EnergyEv, state.WavelengthNm, state.OscStrength};
    const std::string f = FloatToStr(state.OscStrength, kFileSeparator);
    row.Cells = {"Excited",
                 "State",
                 std::to_string(number) + ":",
                 kindOf(state),
                 FloatToStr(state.EnergyEv, kFileSeparator),
                 "eV",
                 fixed(state.WavelengthNm, 2),
                 "nm",
                 "f=" + f};
    row.Text = row.Cells[0];
    for (std::size_t c = 1; c < row.Cells.size(); ++c) row.Text.append(" ").append(row.Cells[c]);
    return row;
}

BlockRow contributionRow(const OrcaContribution& c, bool unrestricted) {
    BlockRow row;
    row.RowKind = BlockRow::Kind::Contribution;
    row.Line = c.Line;
    ContributionRow& pair = row.Pair;
    // The cells use the tokens of OrcaOrbitalToken, which carry A or B only for unrestricted
    // outputs.
    pair.FirstText = OrcaOrbitalToken(c.FromOrbital, c.FromSpin, unrestricted);
    pair.SecondText = OrcaOrbitalToken(c.ToOrbital, c.ToSpin, unrestricted);
    pair.FirstOrbital = c.FromOrbital;
    pair.SecondOrbital = c.ToOrbital;
    // Only "<-" counts as a de-excitation; any other arrow text is treated as an excitation.
    pair.Direction = c.Arrow == "<-" ? Arrow::DeExcitation : Arrow::Excitation;
    pair.Coefficient = c.Coefficient;
    const std::string weight = FloatToStr(c.Weight, kFileSeparator);
    row.Cells.set(BlockColumn::kFirstOrbital, pair.FirstText);
    row.Cells.set(BlockColumn::kArrow, c.Arrow);
    row.Cells.set(BlockColumn::kSecondOrbital, pair.SecondText);
    row.Cells.set(BlockColumn::kCoefficient, FloatToStr(c.Coefficient, kFileSeparator));
    row.Cells.set(kWeightColumn, weight);
    // Text rebuilds ORCA's own line shape with the raw spin letters, for example "33a -> 35a :
    // 0.563022", whatever the cells show.
    row.Text = std::to_string(c.FromOrbital) + c.FromSpin + " " + c.Arrow + " " +
               std::to_string(c.ToOrbital) + c.ToSpin + " : " + weight;
    return row;
}

}  // namespace

ExcitationTable OrcaExcitationTable(const OrcaOutput& output, const std::string& path) {
    ExcitationTable table;
    table.DataFileName = path;
    table.StateCount = static_cast<int>(output.States.size());
    // The table's arrays are filled from index 1, so state i of the output lands at i + 1.
    ResizeExcitationTable(table, table.StateCount);
    for (std::size_t i = 0; i < output.States.size(); ++i) {
        const OrcaState& state = output.States[i];
        table.WavenumberCm[i + 1] = state.WavenumberCm;
        table.WavelengthNm[i + 1] = state.WavelengthNm;
        table.EnergyEv[i + 1] = state.EnergyEv;
        table.OscStrength[i + 1] = state.OscStrength;
        // ORCA 6 names its states ("1-3Bu"); older versions only number them.
        if (state.Label.find('-') != std::string::npos) table.StateLabel[i + 1] = state.Label;
    }
    std::vector<std::string> names;
    // Every label is passed, including plain numbers, so CD rows named either by number or by ORCA
    // 6 label can be matched.
    for (const OrcaState& state : output.States) names.push_back(state.Label);
    AttachRotatoryStrengths(table, names, output.Rotatory);
    return table;
}

BlockRows OrcaBlockRows(const OrcaOutput& output) {
    BlockRows rows;
    int number = 0;
    for (const OrcaState& state : output.States) {
        // States are numbered from 1 in output order, matching the table's indices.
        rows.push_back(stateRow(state, ++number));
        for (const OrcaContribution& c : state.Contributions)
            rows.push_back(contributionRow(c, output.Unrestricted));
        // The blank row is added even for a state with no contributions.
        rows.push_back(BlockRow{});  // the blank row that ends a state's pairs
    }
    return rows;
}

ExcitedStates ReadOrcaStates(LineReader& reader, ReaderNotes& notes) {
    const OrcaOutput output = ReadOrcaOutput(reader);
    notes.insert(notes.end(), output.Messages.begin(), output.Messages.end());
    ExcitedStates states;
    states.Table = OrcaExcitationTable(output, reader.path());
    states.Block = OrcaBlockRows(output);
    return states;
}

}  // namespace quelvant
