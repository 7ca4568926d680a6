/*
 * Turns a reader's list of EnergyState into ExcitedStates. assemble sizes the table, then one of
 * two fill loops writes entries 1 to n from either eV energies or wavenumbers, and addRows appends
 * per state a state row, its pair rows and a blank row. addRows has to run after the fill, because
 * it copies the filled table values into the state rows.
 */
#include "input/EnergyStates.h"

#include "common/PhotonUnits.h"
#include "input/BlockRowMaking.h"

namespace quelvant {

namespace {

ExcitedStates assemble(const std::vector<EnergyState>& states, const std::string& path) {
    ExcitedStates result;
    ExcitationTable& table = result.Table;
    table.DataFileName = path;
    table.StateCount = static_cast<int>(states.size());
    ResizeExcitationTable(table, table.StateCount);
    return result;
}

void addRows(ExcitedStates& result, const std::vector<EnergyState>& states) {
    for (std::size_t i = 0; i < states.size(); ++i) {
        const EnergyState& s = states[i];
        const ExcitationTable& t = result.Table;
        // Entry i + 1 belongs to state i, since entry 0 is unused; the wavelength read here is the
        // one the fill loop derived.
        const StateRow values{t.EnergyEv[i + 1], t.WavelengthNm[i + 1], t.OscStrength[i + 1]};
        result.Block.push_back(StateBlockRow(static_cast<int>(i + 1), s.Kind, values, s.Line));
        for (const BlockRow& pair : s.Pairs) result.Block.push_back(pair);
        result.Block.push_back(BlockRow{});  // the blank row that ends a state's pairs
    }
}

}  // namespace

ExcitedStates StatesFromEnergies(const std::vector<EnergyState>& states, const std::string& path) {
    ExcitedStates result = assemble(states, path);
    ExcitationTable& t = result.Table;
    for (std::size_t i = 0; i < states.size(); ++i) {
        // The wavelength is taken from the rounded wavenumber, not from the energy, so the listed
        // columns agree with each other.
        const double cm = RoundTo6Decimals(EvToWavenumber(states[i].EnergyEv));
        t.EnergyEv[i + 1] = states[i].EnergyEv;
        t.WavenumberCm[i + 1] = cm;
        t.WavelengthNm[i + 1] = static_cast<double>(ReciprocalCentimetreNm(cm));
        t.OscStrength[i + 1] = states[i].OscStrength;
    }
    addRows(result, states);
    return result;
}

ExcitedStates StatesFromWavenumbers(const std::vector<EnergyState>& states,
                                    const std::vector<double>& wavenumbers,
                                    const std::string& path) {
    ExcitedStates result = assemble(states, path);
    ExcitationTable& t = result.Table;
    for (std::size_t i = 0; i < states.size(); ++i) {
        // Entry i of wavenumbers belongs to state i, so it needs at least as many entries as there
        // are states.
        const double cm = wavenumbers[i];
        t.WavenumberCm[i + 1] = cm;
        t.EnergyEv[i + 1] = RoundTo6Decimals(WavenumberToEv(cm));
        t.WavelengthNm[i + 1] = static_cast<double>(ReciprocalCentimetreNm(cm));
        t.OscStrength[i + 1] = states[i].OscStrength;
    }
    addRows(result, states);
    return result;
}

void NoteStateLines(ReaderNotes& notes, long first, long last) {
    notes.push_back("The starting line of excitations detected! Starting from Line #" +
                    std::to_string(first));
    notes.push_back("The ending line of excitations detected! Ending at Line #" +
                    std::to_string(last));
}

}  // namespace quelvant
