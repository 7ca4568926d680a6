/*
 * Converts conformer energies between hartree, kcal/mol and kJ/mol, and turns hartree energies
 * into normalised Boltzmann weights. Every conversion passes through the unit's joules per mole,
 * computed in long double from CODATA constants, so a round trip loses little precision. The
 * weights are taken relative to the lowest energy before exponentiating, then divided by their
 * sum.
 */
#include "spectrum/BoltzmannWeights.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/Error.h"
#include "common/NumberText.h"
#include "common/PhysicalConstants.h"

namespace quelvant {

namespace {

// Joules per mole in one hartree per molecule.
constexpr long double kHartreeJoulePerMol =
    static_cast<long double>(codata::kHartree) * codata::kAvogadro;

// Hartree falls out of the switch, so it and any value outside the enumerators get the hartree's
// joules per mole.
long double joulePerMolOf(EnergyUnit unit) {
    switch (unit) {
        case EnergyUnit::KcalPerMol:
            return 1000.0L * codata::kThermochemicalCalorie;
        case EnergyUnit::KjPerMol:
            return 1000.0L;
        case EnergyUnit::Hartree:
            break;
    }
    return kHartreeJoulePerMol;
}

}  // namespace

// Both sides are lowercased and the input is stripped of whitespace, so "KJ / MOL" matches
// "kJ/mol".
EnergyUnit ParseEnergyUnit(const std::string& text, const std::string& what) {
    std::string key;
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const EnergyUnit u : {EnergyUnit::Hartree, EnergyUnit::KcalPerMol, EnergyUnit::KjPerMol}) {
        std::string keyword = EnergyUnitKeyword(u);
        std::transform(keyword.begin(), keyword.end(), keyword.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (key == keyword) return u;
    }
    throw Error(what + " must be hartree, kcal/mol or kJ/mol, not \"" + text + "\"");
}

std::string EnergyUnitKeyword(EnergyUnit unit) {
    switch (unit) {
        case EnergyUnit::KcalPerMol:
            return "kcal/mol";
        case EnergyUnit::KjPerMol:
            return "kJ/mol";
        case EnergyUnit::Hartree:
            break;
    }
    return "hartree";
}

double HartreeOf(double value, EnergyUnit unit) {
    if (unit == EnergyUnit::Hartree) return value;
    // 1 kcal/mol is 4184 J/mol, divided by about 2625500 J/mol per hartree, which is about 0.00159
    // hartree.
    return static_cast<double>(value * joulePerMolOf(unit) / kHartreeJoulePerMol);
}

double KcalPerMolOf(double hartree) {
    return static_cast<double>(hartree * kHartreeJoulePerMol /
                               joulePerMolOf(EnergyUnit::KcalPerMol));
}

std::vector<double> BoltzmannWeights(const std::vector<double>& hartree, double temperatureK) {
    // The negated test catches NaN as well as zero and negative values; isfinite catches infinity.
    if (!(temperatureK > 0) || !std::isfinite(temperatureK))
        throw Error("The temperature must be a positive number of kelvin, not " +
                    FloatToStr(temperatureK, '.'));
    // This returns before min_element, which would dereference the end iterator of an empty
    // vector.
    if (hartree.empty()) return {};
    for (const double e : hartree)
        if (!std::isfinite(e))
            throw Error("A conformer energy of " + FloatToStr(e, '.') +
                        " hartree cannot be weighed");
    // Subtracting the lowest energy makes the largest factor exp(0) = 1, so the factors cannot all
    // underflow and the sum is at least 1. At 298.15 K, RT is about 2479 J/mol, so a conformer 1
    // kcal/mol higher gets exp(-4184/2479), about 0.185, giving weights of about 0.844 and 0.156.
    const double lowest = *std::min_element(hartree.begin(), hartree.end());
    const long double rt = static_cast<long double>(codata::kGasConstant) * temperatureK;
    std::vector<long double> factors;
    long double sum = 0;
    for (const double e : hartree) {
        factors.push_back(
            std::exp(-(static_cast<long double>(e) - lowest) * kHartreeJoulePerMol / rt));
        sum += factors.back();
    }
    std::vector<double> weights;
    // Because the sum is at least 1, this division never divides by zero.
    for (const long double f : factors) weights.push_back(static_cast<double>(f / sum));
    return weights;
}

}  // namespace quelvant
