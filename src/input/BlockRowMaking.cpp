/*
 * Builds BlockRow values in Gaussian's layout for readers of other programs. StateBlockRow fills
 * all nine cells and joins them into Text. ContributionBlockRow fills the orbital, arrow,
 * coefficient and free columns, and takes Text from its caller. FloatToStr numbers use the period
 * separator.
 */
#include "input/BlockRowMaking.h"

#include <array>
#include <cstdio>

#include "common/NumberText.h"

namespace quelvant {

namespace {

constexpr char kFileSeparator = '.';
// The column the Gaussian layout leaves free between coefficient and label.
constexpr std::size_t kFreeColumn = 4;

// Rounds to the given decimals with %.*f, so 412.3456 with 2 decimals gives "412.35".
std::string fixed(double value, int decimals) {
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

BlockRow StateBlockRow(int number, const std::string& kind, const StateRow& values, long line) {
    BlockRow row;
    row.RowKind = BlockRow::Kind::State;
    row.Line = line;
    row.State = values;
    // For example, state 3 of kind "Singlet-Bu" starts with the cells "Excited", "State", "3:" and
    // "Singlet-Bu".
    row.Cells = {"Excited",
                 "State",
                 std::to_string(number) + ":",
                 kind,
                 FloatToStr(values.EnergyEv, kFileSeparator),
                 "eV",
                 fixed(values.WavelengthNm, 2),
                 "nm",
                 "f=" + FloatToStr(values.OscStrength, kFileSeparator)};
    // The cells are joined by single spaces, with no space before the first cell.
    row.Text = row.Cells[0];
    for (std::size_t c = 1; c < row.Cells.size(); ++c) row.Text.append(" ").append(row.Cells[c]);
    return row;
}

BlockRow ContributionBlockRow(const ContributionRow& pair, long line, std::string text,
                              const std::string& extra) {
    BlockRow row;
    row.RowKind = BlockRow::Kind::Contribution;
    row.Line = line;
    row.Pair = pair;
    row.Cells.set(BlockColumn::kFirstOrbital, pair.FirstText);
    // The arrow is "<-" only for a de-excitation and "->" otherwise.
    row.Cells.set(BlockColumn::kArrow, pair.Direction == Arrow::DeExcitation ? "<-" : "->");
    row.Cells.set(BlockColumn::kSecondOrbital, pair.SecondText);
    row.Cells.set(BlockColumn::kCoefficient, FloatToStr(pair.Coefficient, kFileSeparator));
    // With the default empty extra, column 4 stays empty between the coefficient in column 3 and
    // the label in column 5.
    row.Cells.set(kFreeColumn, extra);
    row.Text = std::move(text);
    return row;
}

std::string MultiplicityName(int multiplicity) {
    static constexpr std::array<const char*, 6> kNames{"",        "Singlet", "Doublet",
                                                       "Triplet", "Quartet", "Quintet"};
    // Only 0 to 5 index the table, and 0 gives an empty name. Any other value, such as 7 or -1,
    // gives "Mult7" or "Mult-1".
    if (multiplicity >= 0 && multiplicity < static_cast<int>(kNames.size()))
        return kNames[static_cast<std::size_t>(multiplicity)];
    return "Mult" + std::to_string(multiplicity);
}

std::string OrbitalToken(int orbital, bool beta, bool unrestricted) {
    std::string token = std::to_string(orbital);
    // The spin letter is added only in an unrestricted calculation: orbital 104 with beta gives
    // "104B" there and "104" otherwise.
    if (unrestricted) token += beta ? 'B' : 'A';
    return token;
}

}  // namespace quelvant
