/*
 * Builds contribution labels from the orbital tokens a log prints. Styles 1 to 3 copy the tokens
 * with a prefix; 4 to 6 append names relative to the HOMO to the style 1 to 3 label; 7 gives those
 * names alone. relativeName splits off a spin letter, numbers the rest with OrbitalName, and adds
 * the letter back as a suffix.
 */
#include "esi/TransitionLabel.h"

#include <array>
#include <cstdint>

#include "common/Error.h"
#include "common/NumberText.h"

namespace quelvant {

namespace {

struct OrbitalToken {
    std::string_view number;
    std::string_view spin;  // "A", "B" or empty
};

// Only an upper-case letter is a spin letter: "77a" stays one (non-numeric) number.
OrbitalToken splitSpin(std::string_view token) {
    // "36B" splits into "36" and "B"; a lone "B" leaves an empty number.
    if (!token.empty() && (token.back() == 'A' || token.back() == 'B'))
        return {token.substr(0, token.size() - 1), token.substr(token.size() - 1)};
    return {token, {}};
}

std::string relativeName(std::string_view token, int homo) {
    const OrbitalToken orbital = splitSpin(token);
    // With homo 35, the token "36B" becomes "LUMO_B".
    std::string name = OrbitalName(StrToInt(orbital.number), homo);
    if (!orbital.spin.empty()) name += "_" + std::string(orbital.spin);
    return name;
}

}  // namespace

std::string OrbitalName(int n, int homo) {
    // Differences in 64 bits: orbital numbers come from files and may be anything an int holds.
    const std::int64_t below = std::int64_t{homo} - n;
    if (below > 0) return "HOMO-" + std::to_string(below);
    if (below == 0) return "HOMO";
    if (below == -1) return "LUMO";
    // With homo 77 and n 80, below is -3, giving LUMO+2; n 75 gives HOMO-2.
    return "LUMO+" + std::to_string(-below - 1);
}

std::optional<std::string> TransitionLabel(int style, std::string_view first,
                                           std::string_view second, int homo) {
    const std::string f(first);
    const std::string t(second);
    switch (style) {
        case 1:
            return f + " -> " + t;
        case 2:
            return "MO" + f + " -> MO" + t;
        case 3:
            return "#" + f + " -> #" + t;
        case 4:
        case 5:
        case 6: {
            const std::string relative =
                " (" + relativeName(first, homo) + " -> " + relativeName(second, homo) + ")";
            // style - 3 is 1 to 3, which always yields a label, so the dereference holds. Style 5,
            // homo 77 and tokens "77", "78" give "MO77 -> MO78 (HOMO -> LUMO)".
            return *TransitionLabel(style - 3, first, second, homo) + relative;
        }
        case 7:
            return relativeName(first, homo) + " -> " + relativeName(second, homo);
        default:
            return std::nullopt;
    }
}

std::optional<std::string> StyleDescription(int style) {
    static constexpr std::array<std::string_view, 7> kExamples{
        "77 -> 78",
        "MO77 -> MO78",
        "#77 -> #78",
        "77 -> 78 (HOMO -> LUMO)",
        "MO77 -> MO78 (HOMO -> LUMO)",
        "#77 -> #78 (HOMO -> LUMO)",
        "HOMO-1 -> LUMO+2",
    };
    if (style < 1 || style > 7) return std::nullopt;
    // Style 1 reads entry 0.
    return std::string(kExamples[static_cast<std::size_t>(style - 1)]);
}

}  // namespace quelvant
