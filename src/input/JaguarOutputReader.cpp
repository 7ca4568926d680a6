/*
 * Reads the excited states of a Jaguar output. Until a state's pairs begin, the reader only
 * returns lines holding one of three markers; inside the pairs, every line is read. A state line
 * adds a ProgramState. A two-word dashed rule after it turns pair mode on, and each pair line then
 * adds a contribution to the last state. A blank line, the oscillator-strength line or the next
 * state line ends the pairs. Lines before the first state are ignored. Afterwards RequireStates is
 * called with the no-states message and NoteMissingContributions with "Jaguar".
 */
#include "input/JaguarOutputReader.h"

#include <algorithm>

#include "common/TextScan.h"
#include "input/CitedLine.h"
#include "input/LineSplitter.h"

namespace quelvant {

namespace {

constexpr std::string_view kStateStart = "Excited State";
constexpr std::string_view kOscStrength = "Oscillator strength, f=";

// "34", or "34a"/"34b" where an unrestricted run marks the spin.
ProgramOrbital orbitalOf(const CitedLine& line, std::string_view word) {
    // A trailing a or b gives spin 'A' or 'B' and is cut off before the number is read: "34a" is
    // orbital 34 with spin 'A'; "34" keeps spin 0.
    char spin = 0;
    if (!word.empty() && (word.back() == 'a' || word.back() == 'b')) {
        spin = word.back() == 'a' ? 'A' : 'B';
        word.remove_suffix(1);
    }
    return AbsoluteOrbital(line.whole(word, "orbital number"), spin);
}

}  // namespace

bool IsJaguarBanner(std::string_view line) {
    return line.find("Jaguar version ") != std::string_view::npos &&
           line.find("release") != std::string_view::npos;
}

ProgramStates ReadJaguarOutput(LineReader& reader) {
    ProgramStates result;
    std::string_view text;
    bool inPairs = false;
    // Outside a state's pairs only a line holding one of these counts: a state's first line, the
    // rule above its pairs and its strength.
    const MarkerSet markers{kStateStart, "------------", kOscStrength};
    // In pair mode every line is needed, since a blank line ends the pairs and holds no marker.
    while (inPairs ? reader.next(text) : reader.nextWith(text, markers)) {
        const CitedLine line(reader, text);
        const std::string_view trimmed = Trim(text);
        if (trimmed.starts_with(kStateStart)) {
            const auto words = WordsOf(trimmed);
            // Excited State n: E eV L nm
            if (words.size() < 5 || words[4] != "eV")
                line.fail("the state line has no energy in eV");
            ProgramState state;
            state.Kind = "A";
            state.EnergyEv = line.positive(words[3], "excitation energy", "eV", kMaxExcitationEv);
            state.Line = line.lineNumber();
            state.Text = std::string(trimmed);
            result.States.push_back(std::move(state));
            inPairs = false;
        } else if (result.States.empty()) {
            continue;
        } else if (trimmed.starts_with("------------") && WordsOf(trimmed).size() == 2) {
            inPairs = true;  // under "excitation    CI coeff."
        } else if (trimmed.starts_with(kOscStrength)) {
            result.States.back().OscStrength =
                line.number(Trim(trimmed.substr(kOscStrength.size())), "oscillator strength");
            inPairs = false;
        } else if (inPairs) {
            const auto words = WordsOf(trimmed);
            // A blank line closes the pair list; reading returns to marker lines only.
            if (words.empty()) {
                inPairs = false;
                continue;
            }
            // "34 =>  36   0.75109" gives from 34, arrow, to 36, coefficient 0.75109; a line in
            // pair mode of any other shape stops the read.
            if (words.size() < 4 || words[1] != "=>")
                line.fail(
                    "a contribution line gives two orbitals and a coefficient, as in "
                    "\"34 =>  36   0.75109\"");
            ProgramContribution pair;
            pair.From = orbitalOf(line, words[0]);
            pair.To = orbitalOf(line, words[2]);
            pair.Coefficient = line.number(words[3], "CI coefficient");
            pair.Line = line.lineNumber();
            pair.Text = std::string(trimmed);
            result.States.back().Contributions.push_back(std::move(pair));
        }
    }
    RequireStates(result, reader.path(), "no \"Excited State\" block was found");
    NoteMissingContributions(result, "Jaguar");
    return result;
}

bool RecognisesJaguar(const OutputHeader& header) {
    return std::ranges::any_of(header, IsJaguarBanner);
}

ExcitedStates ReadJaguarStates(LineReader& reader, ReaderNotes& notes) {
    return ExcitedStatesOf(ReadJaguarOutput(reader), reader.path(), notes);
}

}  // namespace quelvant
