/*
 * Applies a linear energy shift and scale to computed states and describes it for display.
 * TransformedEnergy holds the one formula. movedEnergy adds the check that a moved state stays
 * above 0 eV, and both CheckTransformedStates and TransformedStates use it, so they fail on the
 * same state with the same Error. The identity returns early everywhere.
 */
#include "spectrum/EnergyTransform.h"

#include <cstdio>

#include "common/Error.h"
#include "common/UnitConversion.h"

namespace quelvant {

bool IsIdentity(const EnergyTransform& transform) {
    return transform.shift == 0 && transform.scale == 1;
}

std::string EnergyTransformNote(const EnergyTransform& transform) {
    // For scale 0.95 and shift 0.3 this gives "energies scaled by 0.95 and shifted by +0.300 eV";
    // a factor at its neutral value is left out of the text.
    if (IsIdentity(transform)) return {};
    char scale[32];
    char shift[32];
    std::snprintf(scale, sizeof scale, "scaled by %.4g", transform.scale);
    std::snprintf(shift, sizeof shift, "shifted by %+.3f eV", transform.shift);
    if (transform.scale == 1) return std::string("energies ") + shift;
    if (transform.shift == 0) return std::string("energies ") + scale;
    return std::string("energies ") + scale + " and " + shift;
}

double TransformedEnergy(const EnergyTransform& transform, double energy) {
    return transform.scale * energy + transform.shift;
}

namespace {

// State i's energy as the transform moves it; an Error where that is not above 0 eV.
double movedEnergy(const ExcitationTable& table, const EnergyTransform& transform, int i) {
    const double energy = TransformedEnergy(transform, table.EnergyEv[static_cast<std::size_t>(i)]);
    // Written as !(energy > 0) so that a NaN result is refused along with zero and negatives; a
    // 2.5 eV state with shift -3 lands at -0.5 eV and fails.
    if (!(energy > 0))
        throw Error("\"Energy shift (eV)\" and \"Energy scale\" move state " + std::to_string(i) +
                    " to " + std::to_string(energy) + " eV; a state must stay above 0 eV");
    return energy;
}

}  // namespace

void CheckTransformedStates(const ExcitationTable& table, const EnergyTransform& transform) {
    if (IsIdentity(transform)) return;
    for (int i = 1; i <= table.StateCount; ++i) movedEnergy(table, transform, i);
}

ExcitationTable TransformedStates(const ExcitationTable& table, const EnergyTransform& transform) {
    ExcitationTable moved = table;
    if (IsIdentity(transform)) return moved;
    for (int i = 1; i <= table.StateCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const double energy = movedEnergy(table, transform, i);
        moved.EnergyEv[at] = energy;
        // The wavelength is taken from the new wavenumber, so all three coordinates follow the
        // same moved energy.
        moved.WavenumberCm[at] = EvToCm(energy);
        moved.WavelengthNm[at] = CmToNm(moved.WavenumberCm[at]);
    }
    return moved;
}

}  // namespace quelvant
