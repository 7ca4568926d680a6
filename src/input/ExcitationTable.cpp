#include "input/ExcitationTable.h"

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
        if (nm == 0)
            throw Error("State " + std::to_string(i) +
                        " has a wavelength of 0 nm, which has no wavenumber");
        const double cm = static_cast<double>(ReciprocalCentimetreNm(nm));
        table.WavenumberCm[i] = RoundTo6Decimals(cm);
        const double ev = static_cast<double>(WavenumberToEv(table.WavenumberCm[i]));
        table.EnergyEv[i] = RoundTo6Decimals(ev);
    }
}

TextGrid ListStates(const ExcitationTable& table, char decimalSeparator) {
    TextGrid listing;
    listing.reserve(static_cast<std::size_t>(table.StateCount) + 1);
    listing.push_back({"transition", "nm", "cm-1", "F (Osc.Str.)", "eV"});
    for (int i = 1; i <= table.StateCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        TextRow& row = listing.emplace_back();
        row.reserve(5);
        row.push_back("S0 --> S" + std::to_string(i));
        for (const double value : {table.WavelengthNm[at], table.WavenumberCm[at],
                                   table.OscStrength[at], table.EnergyEv[at]})
            row.push_back(FloatToStr(value, decimalSeparator));
    }
    return listing;
}

TextGrid ConvertAndListStates(ExcitationTable& table, char decimalSeparator) {
    DeriveFromWavelengths(table);
    return ListStates(table, decimalSeparator);
}

}  // namespace quelvant
