#include "spectrum/EnergyTransform.h"

#include "common/Error.h"
#include "spectrum/UnitConversion.h"

namespace quelvant {

bool IsIdentity(const EnergyTransform& transform) {
    return transform.shift == 0 && transform.scale == 1;
}

double TransformedEnergy(const EnergyTransform& transform, double energy) {
    return transform.scale * energy + transform.shift;
}

ExcitationTable TransformedStates(const ExcitationTable& table, const EnergyTransform& transform) {
    ExcitationTable moved = table;
    if (IsIdentity(transform)) return moved;
    for (int i = 1; i <= table.StateCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const double energy = TransformedEnergy(transform, table.EnergyEv[at]);
        if (!(energy > 0))
            throw Error("\"Energy shift (eV)\" and \"Energy scale\" move state " +
                        std::to_string(i) + " to " + std::to_string(energy) +
                        " eV; a state must stay above 0 eV");
        moved.EnergyEv[at] = energy;
        moved.WavenumberCm[at] = EvToCm(energy);
        moved.WavelengthNm[at] = CmToNm(moved.WavenumberCm[at]);
    }
    return moved;
}

}  // namespace quelvant
