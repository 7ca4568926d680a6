#include "shell/OrcaStates.h"

#include "common/NumberText.h"
#include "input/OrcaBlockRows.h"
#include "input/OrcaOutputReader.h"
#include "shell/ConditionFields.h"

namespace quelvant {

namespace {

// The listing's columns that ConvertAndListStates derives from the wavelength.
constexpr std::size_t kListingCm = 2;
constexpr std::size_t kListingEv = 4;

}  // namespace

LoadedStates ReadOrcaStates(const std::string& path, Host& host, char decimalSeparator) {
    const OrcaOutput output = ReadOrcaOutput(path);
    for (const std::string& message : output.Messages) host.prompter.message(message);

    LoadedStates loaded;
    loaded.Table = OrcaExcitationTable(output, path);
    // The listing's layout and number texts are the Gaussian ones; its wavenumber and energy are
    // ORCA's own rather than ones derived again from a wavelength that was itself derived.
    ExcitationTable derived = loaded.Table;
    loaded.Listing = ConvertAndListStates(derived, decimalSeparator);
    for (int i = 1; i <= loaded.Table.StateCount; ++i) {
        const auto v = static_cast<std::size_t>(i);
        loaded.Listing[v][kListingCm] = FloatToStr(loaded.Table.WavenumberCm[v], decimalSeparator);
        loaded.Listing[v][kListingEv] = FloatToStr(loaded.Table.EnergyEv[v], decimalSeparator);
    }
    loaded.Esi =
        BuildEsiRecords(OrcaBlockRows(output), path, loaded.Table.StateCount, StyleIn(host.fields));
    loaded.Esi.StateValues.clear();
    return loaded;
}

}  // namespace quelvant
