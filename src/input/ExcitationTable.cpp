/*
 * Sizes, fills and prints the shared excitation table. ResizeExcitationTable keeps each array at n
 * + 10 entries, and DeriveFromWavelengths fills the wavenumber and energy of states 1 to
 * StateCount from their wavelengths. ListStates writes a header row and one row per state, and
 * ConvertAndListStates runs the derive step and then the listing, so the listing shows the derived
 * values.
 */
#include "input/ExcitationTable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "common/Error.h"
#include "common/NumberText.h"
#include "common/PhotonUnits.h"

namespace quelvant {

void ResizeExcitationTable(ExcitationTable& table, int n) {
    const auto size = static_cast<std::size_t>(n) + 10;
    table.WavelengthNm.resize(size, 0.0);
    table.WavenumberCm.resize(size, 0.0);
    table.EnergyEv.resize(size, 0.0);
    table.OscStrength.resize(size, 0.0);
    table.RotatoryVelocity.resize(size);
    table.RotatoryLength.resize(size);
    table.StateLabel.resize(size);
}

double RoundTo6Decimals(long double value) {
    return static_cast<double>(static_cast<long double>(RoundHalfEven(value * 1000000.0L)) /
                               1000000.0L);
}

void DeriveFromWavelengths(ExcitationTable& table) {
    for (int i = 1; i <= table.StateCount; ++i) {
        const double nm = table.WavelengthNm[i];
        // Checked before the reciprocal, which would otherwise divide by zero.
        if (nm == 0)
            throw Error("State " + std::to_string(i) +
                        " has a wavelength of 0 nm, which has no wavenumber");
        const double cm = static_cast<double>(ReciprocalCentimetreNm(nm));
        table.WavenumberCm[i] = RoundTo6Decimals(cm);
        // The energy comes from the rounded wavenumber, not the raw one, so it matches the
        // wavenumber the listing shows.
        const double ev = static_cast<double>(WavenumberToEv(table.WavenumberCm[i]));
        table.EnergyEv[i] = RoundTo6Decimals(ev);
    }
}

TextTable ListStates(const ExcitationTable& table, char decimalSeparator) {
    // A row takes some 50 bytes ("S0 --> S1234", four numbers of up to 15 digits, five
    // separators): room for 64 each is taken once, and only what is written is touched.
    constexpr std::size_t kRowBytes = 64;
    // A negative StateCount counts as 0, which leaves only the header row.
    const std::size_t rows = static_cast<std::size_t>(std::max(table.StateCount, 0)) + 1;
    TextTable listing;
    listing.reserve(rows, rows * kRowBytes);
    listing.addRow({"transition", "nm", "cm-1", "F (Osc.Str.)", "eV"});
    constexpr std::string_view kTransition = "S0 --> S";
    // The 12 bytes past the prefix hold any int in decimal (at most 11 characters); the prefix is
    // written once, and only the digits change from row to row.
    std::array<char, kTransition.size() + 12> name{};
    kTransition.copy(name.data(), kTransition.size());
    for (int i = 1; i <= table.StateCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // The view ends where to_chars stopped, so a shorter number shows none of the digits left
        // over from a longer one.
        const char* end = std::to_chars(name.data() + kTransition.size(), name.end(), i).ptr;
        listing.addRow({std::string_view(name.data(), end),
                        FloatToStr(table.WavelengthNm[at], decimalSeparator),
                        FloatToStr(table.WavenumberCm[at], decimalSeparator),
                        FloatToStr(table.OscStrength[at], decimalSeparator),
                        FloatToStr(table.EnergyEv[at], decimalSeparator)});
    }
    return listing;
}

TextTable ConvertAndListStates(ExcitationTable& table, char decimalSeparator) {
    DeriveFromWavelengths(table);
    return ListStates(table, decimalSeparator);
}

}  // namespace quelvant
