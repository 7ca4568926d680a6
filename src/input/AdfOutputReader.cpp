#include "input/AdfOutputReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "common/TextScan.h"
#include "input/CitedLine.h"
#include "input/LineSplitter.h"

namespace quelvant {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string capitalised(std::string_view word) {
    std::string text = lower(word);
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// The absolute number of each (irrep, number within it, spin) from an energy-ordered listing.
struct OrbitalListing {
    std::map<std::tuple<std::string, int, char>, int> Absolute;
    std::map<std::pair<std::string, char>, int> Highest;
    std::map<char, int> Counted;  // the orbitals in Absolute of each spin
    bool Complete = true;         // every irrep counted from 1 without a gap
    bool Unrestricted = false;
};

// "2b.g", "15a.g", "3a.u", "12a1" (and a spin letter "A"/"B" after it in an open shell).
struct IrrepOrbital {
    int Number = 0;
    std::string Irrep;
};

constexpr std::string_view kListingHeading = "Orbital Energies, all Irreps";

// Reads the lines of an orbital listing after its heading, up to and with its end, checking each
// row's orbital number; the rows are counted into `listing` when one is given (only the last
// listing counts, and a long job prints one at every step). True when the listing ends at the
// heading of another.
bool readListing(LineReader& reader, OrbitalListing* listing) {
    std::string_view text;
    int listed = 0;
    while (reader.next(text)) {
        const CitedLine line(reader, text);
        const std::string_view trimmed = Trim(text);
        if (trimmed == kListingHeading) return true;
        const LineWords words(trimmed);
        // B.u    1     2.00   -0.99079095689945E+01   -269.6079   (with a spin column A/B)
        if (words.empty() || words[0].starts_with("===") || words[0] == "Irrep" ||
            words[0].starts_with("---")) {
            if (words.empty() && listed > 0) return false;
            continue;
        }
        if (words.size() < 5) return false;
        const bool spin = words.size() >= 6 && (words[2] == "A" || words[2] == "B");
        const char letter = spin ? words[2][0] : 0;
        const int n = line.whole(words[1], "orbital number");
        ++listed;
        if (!listing) continue;
        listing->Unrestricted = listing->Unrestricted || spin;
        const std::string name = lower(words[0]);
        int& highest = listing->Highest[{name, letter}];
        if (n != highest + 1) listing->Complete = false;
        highest = n;
        // In an open shell each spin is counted on its own; an orbital listed again takes the
        // next number all the same.
        int& counted = listing->Counted[letter];
        if (listing->Absolute.insert_or_assign({name, n, letter}, counted + 1).second) ++counted;
    }
    return false;
}

IrrepOrbital irrepOrbital(const CitedLine& line, std::string_view word) {
    std::size_t digits = 0;
    while (digits < word.size() && std::isdigit(static_cast<unsigned char>(word[digits]))) ++digits;
    if (digits == 0 || digits == word.size())
        line.fail("the orbital " + std::string(word) + " is not of the form 2b.g");
    return {line.whole(word.substr(0, digits), "orbital number"), lower(word.substr(digits))};
}

}  // namespace

bool IsAdfBanner(std::string_view line) {
    return line.find("Amsterdam Density Functional") != std::string_view::npos &&
           line.find("(ADF)") != std::string_view::npos;
}

ProgramStates ReadAdfOutput(LineReader& reader) {
    // The offset and number of the line after the last listing's heading.
    std::optional<std::pair<std::uint64_t, long>> listingAt;
    // Per-irrep contributions: (kind of excitations, irrep, number) -> pairs.
    std::map<std::tuple<std::string, std::string, int>, std::vector<ProgramContribution>> pairs;
    std::map<std::tuple<std::string, std::string, int>,
             std::vector<std::pair<std::string, std::string>>>
        printed;
    std::string excitationType = "SINGLET-SINGLET";
    std::string irrep;
    bool inPairs = false;
    std::vector<ProgramState> states;
    std::vector<std::tuple<std::string, std::string, int>> keys;
    std::string summaryType;
    int summaryStage = 0;  // 0 outside, 1 before the dashes, 2 in the rows
    std::map<std::string, int> perIrrep;
    // Outside the orbital listing and the summary only a line holding one of these counts: a
    // block heading, a symmetry, and (among a symmetry's pairs) a pair's arrow. The listing's
    // heading is known by its end: the scan stops where a marker's first three bytes stand, and
    // "Orb" stands on many lines.
    const MarkerSet outside{", all Irreps", "Type of excitations =", "Symmetry",
                            "Excitation  Occupied to virtual", "excitation energies"};
    const MarkerSet amongPairs{", all Irreps",
                               "Type of excitations =",
                               "Symmetry",
                               "Excitation  Occupied to virtual",
                               "excitation energies",
                               "->"};
    const auto nextLine = [&](std::string_view& text) {
        if (summaryStage != 0) return reader.next(text);
        return reader.nextWith(text, inPairs ? amongPairs : outside);
    };
    std::string_view text;
    while (nextLine(text)) {
        const CitedLine line(reader, text);
        const std::string_view trimmed = Trim(text);
        const LineWords words(trimmed);

        if (trimmed == kListingHeading) {
            // Only where the last listing starts is kept; its rows are counted at the end.
            do {
                listingAt = {reader.nextOffset(), reader.lineNumber()};
            } while (readListing(reader, nullptr));
            continue;
        }
        if (trimmed.starts_with("Type of excitations =")) {
            excitationType = std::string(words.back());
            continue;
        }
        if (words.size() == 2 && words[0] == "Symmetry") {
            irrep = lower(words[1]);
            inPairs = false;
            continue;
        }
        if (trimmed.starts_with("Excitation  Occupied to virtual")) {
            inPairs = true;
            continue;
        }
        if (trimmed.starts_with("All ") && trimmed.ends_with("excitation energies") &&
            words.size() == 4) {
            summaryType = std::string(words[1]);
            summaryStage = 1;
            perIrrep.clear();
            inPairs = false;
            continue;
        }
        if (summaryStage == 1) {
            if (trimmed.starts_with("---")) summaryStage = 2;
            continue;
        }
        if (summaryStage == 2) {
            if (words.empty()) {
                summaryStage = 0;
                continue;
            }
            //   1:     0.17084      4.64885   0.1646E-01  B.u
            if (words.size() < 5) line.fail("a row of the excitation energies is incomplete");
            ProgramState state;
            const std::string multiplicity = summaryType.substr(summaryType.find('-') + 1);
            state.Kind = capitalised(multiplicity) + "-" + std::string(words[4]);
            state.EnergyEv = line.positive(words[2], "excitation energy", "eV", kMaxExcitationEv);
            state.OscStrength = line.number(words[3], "oscillator strength");
            state.Line = line.lineNumber();
            state.Text = std::string(trimmed);
            states.push_back(std::move(state));
            const std::string name = lower(words[4]);
            keys.emplace_back(summaryType, name, ++perIrrep[name]);
            continue;
        }
        if (inPairs) {
            //  1:   2b.g     ->   3a.u        0.5780 -0.6991 -0.9426  0.0000
            if (words.size() >= 5 && words[0].ends_with(':') && words[2] == "->") {
                const int n = line.whole(words[0].substr(0, words[0].size() - 1), "state number");
                ProgramContribution pair;
                const double weight = line.number(words[4], "weight");
                if (weight < 0) line.fail("the weight is negative");
                pair.Coefficient = std::sqrt(weight);
                pair.Line = line.lineNumber();
                pair.Text = std::string(trimmed);
                const auto key = std::make_tuple(excitationType, irrep, n);
                pairs[key].push_back(std::move(pair));
                printed[key].emplace_back(words[1], words[3]);
            }
            continue;
        }
    }

    OrbitalListing listing;
    if (listingAt) {
        reader.seek(listingAt->first, listingAt->second);
        readListing(reader, &listing);
    }
    ProgramStates result;
    bool keptText = false;
    bool haveListing = !listing.Absolute.empty() && listing.Complete;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const auto found = pairs.find(keys[i]);
        if (found == pairs.end()) continue;
        const auto& texts = printed[keys[i]];
        for (std::size_t p = 0; p < found->second.size(); ++p) {
            ProgramContribution pair = found->second[p];
            const CitedLine line(reader.path(), pair.Line, pair.Text);
            auto orbitalOf = [&](const std::string& word) {
                const IrrepOrbital o = irrepOrbital(line, word);
                if (haveListing && !listing.Unrestricted) {
                    const auto a = listing.Absolute.find({o.Irrep, o.Number, 0});
                    if (a != listing.Absolute.end()) return AbsoluteOrbital(a->second);
                }
                keptText = true;
                return ProgramOrbital{word, std::nullopt};
            };
            pair.From = orbitalOf(texts[p].first);
            pair.To = orbitalOf(texts[p].second);
            states[i].Contributions.push_back(std::move(pair));
        }
    }
    result.States = std::move(states);
    RequireStates(result, reader.path(),
                  "no \"All SINGLET-SINGLET excitation energies\" summary was found");
    if (std::any_of(result.States.begin(), result.States.end(),
                    [](const ProgramState& s) { return !s.Contributions.empty(); }))
        result.Notes.push_back(
            "ADF prints each contribution as a weight: the coefficients are the unsigned square "
            "roots of the weights.");
    if (keptText)
        result.Notes.push_back(
            "ADF numbers orbitals within their irrep and the output has no complete listing of "
            "all irreps to number them by energy: some orbitals keep ADF's labels, as 2b.g.");
    NoteMissingContributions(result, "ADF");
    return result;
}

bool RecognisesAdf(const OutputHeader& header) {
    return std::ranges::any_of(header, IsAdfBanner);
}

ExcitedStates ReadAdfStates(LineReader& reader, ReaderNotes& notes) {
    return ExcitedStatesOf(ReadAdfOutput(reader), reader.path(), notes);
}

}  // namespace quelvant
