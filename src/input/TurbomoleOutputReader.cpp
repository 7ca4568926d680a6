/*
 * Reads excited states from TURBOMOLE outputs in three forms: an exspectrum table, escf output and
 * ricc2 output. ReadTurbomoleOutput looks at the first line; an exspectrum title hands the file to
 * readExspectrum. Otherwise it goes back to the start and makes one pass with a Section state and
 * a narrowing marker set, gathering escf states, the final ricc2 table, transition strengths and
 * amplitude blocks into one Reading. Only after the pass does it choose a result: a ricc2 banner
 * or a ricc2 table takes precedence over escf states. Irrep and occupation counts read along the
 * way decide the orbital labels and the alpha excess.
 */
#include "input/TurbomoleOutputReader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "common/TextScan.h"
#include "input/CitedLine.h"
#include "input/LineSplitter.h"

namespace quelvant {

namespace {

// ASCII only, e.g. "singlet" becomes "Singlet"; 32 is the gap between ASCII lower and upper case.
std::string capitalised(std::string_view word) {
    std::string text(word);
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 32);
    return text;
}

// Any other multiplicity becomes "Mult" and its number, e.g. 4 gives "Mult4".
std::string multiplicityName(int multiplicity) {
    switch (multiplicity) {
        case 1:
            return "Singlet";
        case 2:
            return "Doublet";
        case 3:
            return "Triplet";
        default:
            return "Mult" + std::to_string(multiplicity);
    }
}

// Uses the last colon, so "Excitation energy / eV:   3.4" yields "3.4"; a line with no colon
// yields an empty view.
std::string_view afterColon(std::string_view text) {
    const std::size_t colon = text.rfind(':');
    return colon == std::string_view::npos ? std::string_view() : Trim(text.substr(colon + 1));
}

// ---- exspectrum --------------------------------------------------------------------------------

ProgramStates readExspectrum(LineReader& reader) {
    // Rows are whitespace-separated columns; the energy in eV is always word 3, and f is read from
    // word 7 only once a '#' header naming Osc.(len) has been seen, so rows before such a header
    // keep no f.
    ProgramStates result;
    std::string_view text;
    int lengthColumn = -1;
    int energyColumn = 3;
    while (reader.next(text)) {
        const CitedLine line(reader, text);
        const std::string_view trimmed = Trim(text);
        if (trimmed.empty()) continue;
        if (trimmed.starts_with('#')) {
            // "#  Exc.  energy (Eh)  energy (eV)  energy (cm-1)  energy (nm)  Osc.(vel)  Osc.(len)"
            if (trimmed.find("Osc.(len)") != std::string_view::npos) lengthColumn = 7;
            continue;
        }
        const LineWords words(trimmed);
        // Six columns are required even when no strength column is read.
        if (words.size() < 6)
            line.fail("a row of the excitation spectrum has fewer than six columns");
        ProgramState state;
        state.Kind = std::string(words[1]);
        state.EnergyEv = line.positive(words[static_cast<std::size_t>(energyColumn)],
                                       "energy in eV", "eV", kMaxExcitationEv);
        if (lengthColumn >= 0) {
            if (words.size() <= static_cast<std::size_t>(lengthColumn))
                line.fail("the row has no Osc.(len) column");
            state.OscStrength = line.number(words[static_cast<std::size_t>(lengthColumn)],
                                            "oscillator strength (length)");
        }
        state.Line = line.lineNumber();
        state.Text = std::string(trimmed);
        result.States.push_back(std::move(state));
    }
    RequireStates(result, reader.path(), "the excitation spectrum has no rows");
    if (lengthColumn < 0)
        result.Notes.push_back("The excitation spectrum gives no Osc.(len) column: f is 0.");
    NoteMissingContributions(result, "exspectrum table");
    return result;
}

// ---- escf and ricc2 ----------------------------------------------------------------------------

// How the output's orbitals are numbered: with one irrep, TURBOMOLE's number is the absolute one.
struct Orbitals {
    // Counts the rows under the last "irrep mo's occupied" heading; 0, with no heading seen, does
    // not count as absolute.
    int Irreps = 0;
    bool absolute() const { return Irreps == 1; }
    ProgramOrbital of(const CitedLine& line, std::string_view number, std::string_view irrep,
                      std::string_view spin) const {
        const int n = line.whole(number, "orbital number");
        // With several irreps, number "7", irrep "a1" and spin "beta" give the label "7a1B" and no
        // absolute number.
        const char letter = spin == "alpha" ? 'A' : spin == "beta" ? 'B' : 0;
        if (absolute()) return AbsoluteOrbital(n, letter);
        ProgramOrbital orbital{std::string(number) + std::string(irrep), std::nullopt};
        if (letter != 0) orbital.Text += letter;
        return orbital;
    }
};

using RiccKey = std::tuple<std::string, int, int>;  // symmetry, multiplicity, number

struct Reading {
    ProgramStates escf;
    // ricc2: the last table with %t1 and the blocks printed after it.
    std::vector<ProgramState> riccTable;
    // riccKeys[i] names riccTable[i], so the two lists keep the same length and order.
    std::vector<RiccKey> riccKeys;
    // f from each transition's "oscillator strength (length gauge)" line, keyed by symmetry,
    // multiplicity and number.
    std::map<RiccKey, double> riccStrength;
    // The amplitudes of each RE0 block, keyed by symmetry and state number only, as the block
    // title carries no multiplicity.
    std::map<std::pair<std::string, int>, std::vector<ProgramContribution>> riccPairs;
    bool ricc2 = false;
    Orbitals orbitals;
    // Both stay -1 until their Occupation lines are read.
    int alpha = -1, beta = -1;
    bool escfCoefficients = false;
};

// Splits at '|' from index 1, past the opening bar; the example gives cells "a", "1", "1",
// "0.3257471", "8.86403", ..., so the eV energy is cell 4 and the kind is "Singlet-a".
void readRiccRow(Reading& r, const CitedLine& line, std::string_view trimmed) {
    // | a   |   1   |   1   |    0.3257471 |    8.86403 |  71493.234 |  94.89 |   5.11 |
    std::vector<std::string_view> cells;
    std::size_t at = 1;
    while (at < trimmed.size()) {
        const std::size_t bar = trimmed.find('|', at);
        if (bar == std::string_view::npos) break;
        cells.push_back(Trim(trimmed.substr(at, bar - at)));
        at = bar + 1;
    }
    if (cells.size() < 6) line.fail("a row of the excitation energies table is incomplete");
    ProgramState state;
    const int multiplicity = line.whole(cells[1], "multiplicity");
    const int number = line.whole(cells[2], "state number");
    state.Kind = multiplicityName(multiplicity) + "-" + std::string(cells[0]);
    state.EnergyEv = line.positive(cells[4], "energy in eV", "eV", kMaxExcitationEv);
    state.Line = line.lineNumber();
    state.Text = std::string(trimmed);
    r.riccTable.push_back(std::move(state));
    r.riccKeys.emplace_back(std::string(cells[0]), multiplicity, number);
}

}  // namespace

bool IsTurbomoleBanner(std::string_view line) {
    return line.find(": TURBOMOLE ") != std::string_view::npos;
}

bool IsExspectrumTitle(std::string_view line) {
    return line.starts_with("# Excitation spectrum");
}

ProgramStates ReadTurbomoleOutput(LineReader& reader) {
    std::string_view text;
    // An empty file fails through RequireStates, as it holds no states.
    if (!reader.next(text)) RequireStates({}, reader.path(), "the file is empty");
    if (IsExspectrumTitle(text)) return readExspectrum(reader);
    // Back to the start, so the first line also passes through the main loop.
    reader.seek(0, 0);

    Reading r;
    enum class Section { None, Occupation, Oscillator, Contributions, RiccTable, RiccPairs };
    Section section = Section::None;
    std::string riccSymmetry;
    int riccState = 0;
    RiccKey transition;
    bool inTransition = false;
    // Outside a section only a line holding one of these counts: the program's banner, the
    // occupation heading and counts, the ricc2 table heading, a ricc2 block or transition title
    // ("symmetry:" and "symmetry,"), an escf state title or its energy, an oscillator strength
    // (either case) and the escf contributions heading. The last two count only after an escf
    // state or a ricc2 transition title. Before both, the titles are told by longer texts, as
    // the opening of an output, printed again at every step of a long job, holds "TURBOMOLE",
    // "symmetry" and "Excitation" on many lines that count for nothing.
    const MarkerSet titles{": TURBOMOLE ",    "mo's",      "-Occupation", "| sym |", "| type: RE0",
                           ", multiplicity:", "excitation"};
    const MarkerSet markers{
        "TURBOMOLE", "mo's",      "-Occupation",        "| sym |",
        "symmetry",  "xcitation", "scillator strength", "Dominant contributions"};
    // Inside a section every line is read, since rows carry no marker; outside one, the narrower
    // titles set applies until the first escf state or a ricc2 transition title, and the wider
    // markers after that.
    const auto nextLine = [&] {
        if (section != Section::None) return reader.next(text);
        return reader.nextWith(text, r.escf.States.empty() && !inTransition ? titles : markers);
    };
    while (nextLine()) {
        const CitedLine line(reader, text);
        const std::string_view trimmed = Trim(text);
        const LineWords words(trimmed);
        // The ricc2 banner alone makes the ricc2 results the ones returned, so an output with that
        // banner but no final table fails at the end.
        if (trimmed.find(": TURBOMOLE ") != std::string_view::npos && !words.empty() &&
            words[0] == "ricc2")
            r.ricc2 = true;

        // Shared: the orbital occupation by irrep, and the electron counts of an open shell.
        // The tests of the text before those of the words spare most lines the cutting.
        if (trimmed == "irrep   mo's   occupied" ||
            (trimmed.starts_with("irrep") && words.size() == 3 && words[0] == "irrep" &&
             words[1] == "mo's" && words[2] == "occupied")) {
            // The count restarts at each heading, so the last occupation table decides the
            // numbering.
            r.orbitals.Irreps = 0;
            section = Section::Occupation;
            continue;
        }
        if (section == Section::Occupation) {
            // Each following line of two or more words is one irrep; the first shorter line ends
            // the count and is then handled like any other line.
            if (words.size() >= 2) {
                ++r.orbitals.Irreps;
                continue;
            }
            section = Section::None;
        }
        if (trimmed.starts_with("ALPHA-Occupation:") && words.size() == 2)
            r.alpha = line.whole(words[1], "alpha occupation");
        if (trimmed.starts_with("BETA-Occupation") && words.size() == 3)
            r.beta = line.whole(words[2], "beta occupation");

        // ---- ricc2 ----
        if (trimmed.starts_with("| sym | multi | state |")) {
            // Only a table with a %t1 column is final: it discards the rows, strengths and
            // amplitudes gathered before it, while any other table is skipped.
            const bool final = trimmed.find("%t1") != std::string_view::npos;
            if (final) {
                r.riccTable.clear();
                r.riccKeys.clear();
                r.riccStrength.clear();
                r.riccPairs.clear();
            }
            section = final ? Section::RiccTable : Section::None;
            continue;
        }
        if (section == Section::RiccTable) {
            // A data row starts with "| " and its second word is not a bar; the "+=" rule ends the
            // table only after a row, so a rule between heading and rows is passed over.
            if (trimmed.starts_with("| ") && words.size() > 2 && words[1] != "|")
                readRiccRow(r, line, trimmed);
            else if (trimmed.starts_with("+=") && !r.riccTable.empty())
                section = Section::None;
            continue;
        }
        if (trimmed.starts_with("| type: RE0")) {
            // | type: RE0      symmetry: a      state:    1    |
            riccSymmetry.clear();
            // The block title decides which state the amplitude rows after it belong to; a title
            // missing "state:" leaves 0.
            riccState = 0;
            for (std::size_t w = 0; w + 1 < words.size(); ++w) {
                if (words[w] == "symmetry:") riccSymmetry = std::string(words[w + 1]);
                if (words[w] == "state:") riccState = line.whole(words[w + 1], "state number");
            }
            section = Section::RiccPairs;
            continue;
        }
        if (section == Section::RiccPairs) {
            if (trimmed.starts_with("norm of printed elements")) {
                section = Section::None;
            } else if (trimmed.starts_with("|") && words.size() >= 8 && words[1] != "occ.") {
                // |    7 a        7       |    9 a        9       |   0.65683      43.1   |
                // (with a spin column "a"/"b" after each index in an open shell)
                std::vector<std::vector<std::string_view>> cells(3);
                std::size_t cell = 0;
                for (std::size_t w = 1; w < words.size() && cell < 3; ++w) {
                    if (words[w] == "|")
                        ++cell;
                    else
                        cells[cell].push_back(words[w]);
                }
                // Words between bars fill three cells, from, to and coefficient; in the example
                // the third word of each orbital cell, 7 and 9, is the absolute index, and a
                // fourth word, if present, is the spin.
                if (cells[0].size() < 3 || cells[1].size() < 3 || cells[2].empty())
                    line.fail("an amplitude row gives two orbitals and a coefficient");
                auto orbitalOf = [&](const std::vector<std::string_view>& c) {
                    const char spin = c.size() > 3 ? (c[3] == "b" ? 'B' : 'A') : 0;
                    return AbsoluteOrbital(line.whole(c[2], "orbital index"), spin);
                };
                ProgramContribution pair;
                pair.From = orbitalOf(cells[0]);
                pair.To = orbitalOf(cells[1]);
                pair.Coefficient = line.number(cells[2][0], "amplitude");
                pair.Line = line.lineNumber();
                pair.Text = std::string(trimmed);
                r.riccPairs[{riccSymmetry, riccState}].push_back(std::move(pair));
            }
            continue;
        }
        if (trimmed.starts_with("|    number, symmetry, multiplicity:") ||
            trimmed.starts_with("| number, symmetry, multiplicity:")) {
            // The closing bar is dropped before taking the text after the last colon: "| number,
            // symmetry, multiplicity:  1 a 1 |" gives number 1, symmetry "a" and multiplicity 1.
            const std::string_view rest = afterColon(trimmed.substr(0, trimmed.size() - 1));
            const auto values = WordsOf(rest);
            if (values.size() < 3)
                line.fail("the transition is not named by number, symmetry and multiplicity");
            transition = {std::string(values[1]), line.whole(values[2], "multiplicity"),
                          line.whole(values[0], "state number")};
            inTransition = true;
            continue;
        }
        // Only the first length-gauge strength after a transition title is kept; inTransition is
        // then cleared until the next title.
        if (inTransition && trimmed.starts_with("oscillator strength (length gauge)")) {
            r.riccStrength[transition] = line.number(afterColon(trimmed), "oscillator strength");
            inTransition = false;
            continue;
        }

        // ---- escf ----
        if (trimmed.ends_with("excitation") && words.size() >= 3 && words.back() == "excitation" &&
            !words[0].empty() &&
            words[0].find_first_not_of("0123456789") == std::string_view::npos) {
            // "1 singlet a excitation", or "1 a excitation" in an open shell
            ProgramState state;
            state.Kind = words.size() >= 4 ? capitalised(words[1]) + "-" + std::string(words[2])
                                           : std::string(words[1]);
            state.Line = line.lineNumber();
            state.Text = std::string(trimmed);
            r.escf.States.push_back(std::move(state));
            section = Section::None;
            continue;
        }
        // Every line below belongs to the latest escf state; before the first state these lines
        // are ignored.
        if (r.escf.States.empty()) continue;
        ProgramState& state = r.escf.States.back();
        if (trimmed.starts_with("Excitation energy / eV:")) {
            state.EnergyEv =
                line.positive(afterColon(trimmed), "excitation energy", "eV", kMaxExcitationEv);
        } else if (trimmed == "Oscillator strength:") {
            section = Section::Oscillator;
        } else if (trimmed.starts_with("Rotatory strength") ||
                   trimmed.starts_with("Electric transition dipole")) {
            // These headings end the oscillator section, so their own "length representation:"
            // lines are not read as f.
            section = Section::None;
        } else if (section == Section::Oscillator &&
                   trimmed.starts_with("length representation:")) {
            state.OscStrength = line.number(afterColon(trimmed), "oscillator strength");
        } else if (trimmed == "Dominant contributions:") {
            section = Section::Contributions;
        } else if (section == Section::Contributions) {
            // The "occ." header and blank lines before the first contribution are passed over; a
            // blank line after one ends the list.
            if (words.empty() || words[0] == "occ.") {
                if (words.empty() && !state.Contributions.empty()) section = Section::None;
                continue;
            }
            // 7 a  -10.76  9 a  -0.78  96.7, or with "alpha"/"beta" after each irrep
            const bool spin = words.size() >= 9;
            const std::size_t width = spin ? 4 : 3;
            if (words.size() < 2 * width + 1)
                line.fail("a contribution line gives two orbitals and a percentage");
            ProgramContribution pair;
            pair.From = r.orbitals.of(line, words[0], words[1], spin ? words[2] : "");
            pair.To =
                r.orbitals.of(line, words[width], words[width + 1], spin ? words[width + 2] : "");
            const double percent = line.number(words[2 * width], "percentage");
            if (percent < 0) line.fail("the percentage is negative");
            // The sign is lost: 96.7 percent gives a coefficient of about 0.983.
            pair.Coefficient = std::sqrt(percent / 100);
            pair.Line = line.lineNumber();
            pair.Text = std::string(trimmed);
            state.Contributions.push_back(std::move(pair));
            r.escfCoefficients = true;
        }
    }

    ProgramStates result;
    // When ricc2 is chosen, any escf states read are dropped.
    if (r.ricc2 || !r.riccTable.empty()) {
        result.States = std::move(r.riccTable);
        // Strengths are matched on the full key; amplitude blocks are matched by symmetry and
        // number only, since their titles carry no multiplicity.
        for (std::size_t i = 0; i < result.States.size(); ++i) {
            const RiccKey& key = r.riccKeys[i];
            if (auto f = r.riccStrength.find(key); f != r.riccStrength.end())
                result.States[i].OscStrength = f->second;
            if (auto p = r.riccPairs.find({std::get<0>(key), std::get<2>(key)});
                p != r.riccPairs.end())
                result.States[i].Contributions = p->second;
        }
        RequireStates(result, reader.path(),
                      "no ricc2 excitation energies table with %t1 and %t2 columns was found");
    } else {
        result = std::move(r.escf);
        RequireStates(result, reader.path(), "no escf \"excitation\" block was found");
        if (r.escfCoefficients)
            result.Notes.push_back(
                "escf prints each contribution as |coeff.|^2*100: the coefficients are the "
                "unsigned square roots of these percentages / 100.");
        if (r.escfCoefficients && !r.orbitals.absolute())
            result.Notes.push_back(
                "The molecule has several irreps and escf numbers orbitals within each: the "
                "orbitals keep TURBOMOLE's labels.");
    }
    // Set only when both occupations were read; e.g. 36 alpha and 35 beta give 1.
    if (r.alpha >= 0 && r.beta >= 0) result.AlphaExcess = r.alpha - r.beta;
    NoteMissingContributions(result, "TURBOMOLE");
    return result;
}

bool RecognisesTurbomole(const OutputHeader& header) {
    // An exspectrum file is recognised by its first line, any other output by the banner on any
    // header line.
    if (!header.empty() && IsExspectrumTitle(header.front())) return true;
    return std::ranges::any_of(header, IsTurbomoleBanner);
}

ExcitedStates ReadTurbomoleStates(LineReader& reader, ReaderNotes& notes) {
    return ExcitedStatesOf(ReadTurbomoleOutput(reader), reader.path(), notes);
}

}  // namespace quelvant
