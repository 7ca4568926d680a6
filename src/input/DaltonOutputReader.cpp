#include "input/DaltonOutputReader.h"

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>
#include <optional>

#include "common/TextScan.h"
#include "input/CitedLine.h"
#include "input/LineSplitter.h"

namespace quelvant {

namespace {

struct SymmetryOrbitals {
    std::vector<int> Count;                     // orbitals per symmetry, in symmetry order
    std::vector<std::vector<double>> Energies;  // the printed energies per symmetry
};

// Turns DALTON's symmetry-blocked orbital numbers into absolute ones ordered by energy.
class OrbitalNumbers {
  public:
    explicit OrbitalNumbers(const SymmetryOrbitals& o) : o_(o) {
        // Where a symmetry's energies stop short, an orbital above its last printed energy may
        // have an unprinted one below it: the numbers hold up to the lowest such energy only.
        for (std::size_t s = 0; s < o.Energies.size(); ++s) {
            const bool cut =
                s < o.Count.size() && static_cast<int>(o.Energies[s].size()) < o.Count[s];
            if (cut && !o.Energies[s].empty()) reach_ = std::min(reach_, o.Energies[s].back());
        }
        for (std::size_t s = 0; s < o.Energies.size(); ++s)
            for (std::size_t k = 0; k < o.Energies[s].size(); ++k)
                all_.push_back({o.Energies[s][k], s, k});
        std::stable_sort(all_.begin(), all_.end(),
                         [](const Entry& a, const Entry& b) { return a.Energy < b.Energy; });
    }

    bool known() const { return !all_.empty() && o_.Count.size() == o_.Energies.size(); }

    // "27(2)" as an absolute orbital, or as DALTON prints it.
    ProgramOrbital of(const CitedLine& line, std::string_view word) const {
        const std::size_t open = word.find('(');
        if (open == std::string_view::npos || word.back() != ')')
            line.fail("the orbital " + std::string(word) + " is not of the form 27(2)");
        const int number = line.whole(word.substr(0, open), "orbital number");
        const int symmetry =
            line.whole(word.substr(open + 1, word.size() - open - 2), "orbital symmetry");
        const ProgramOrbital asPrinted{std::string(word), std::nullopt};
        if (!known() || symmetry < 1 || symmetry > static_cast<int>(o_.Count.size()))
            return asPrinted;
        const auto s = static_cast<std::size_t>(symmetry - 1);
        const int before = std::accumulate(o_.Count.begin(), o_.Count.begin() + symmetry - 1, 0);
        const int local = number - before;
        if (local < 1 || local > static_cast<int>(o_.Energies[s].size())) return asPrinted;
        const auto k = static_cast<std::size_t>(local - 1);
        if (o_.Energies[s][k] > reach_) return asPrinted;
        for (std::size_t i = 0; i < all_.size(); ++i)
            if (all_[i].Symmetry == s && all_[i].Index == k)
                return AbsoluteOrbital(static_cast<int>(i) + 1);
        return asPrinted;
    }

  private:
    struct Entry {
        double Energy;
        std::size_t Symmetry;
        std::size_t Index;
    };
    const SymmetryOrbitals& o_;
    std::vector<Entry> all_;
    double reach_ = std::numeric_limits<double>::infinity();
};

// Whether the word holds only digits, points, signs and exponent letters (E, D). Tested byte by
// byte: a search of the set for each byte costs more than the reading of the numbers.
bool numberLike(std::string_view word) {
    for (const char c : word) {
        const bool digit = c >= '0' && c <= '9';
        if (!digit && c != '.' && c != '-' && c != '+' && c != 'E' && c != 'e' && c != 'D' &&
            c != 'd')
            return false;
    }
    return true;
}

bool allNumbers(const LineWords& words, std::size_t from) {
    for (std::size_t w = from; w < words.size(); ++w)
        if (!numberLike(words[w])) return false;
    return from < words.size();
}

// "-10.01616538": a number that reads as it stands, whatever its digits.
bool plainDecimal(std::string_view word) {
    if (word.starts_with('-')) word.remove_prefix(1);
    const std::size_t point = word.find('.');
    if (point == 0 || point == std::string_view::npos || point + 1 == word.size() ||
        word.size() > 30)
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (i != point && (word[i] < '0' || word[i] > '9')) return false;
    return true;
}

// "Number of orbitals in each symmetry: 25 5 25 5", "@ Total number of orbitals 60 | 25 5 25 5"
bool isOrbitalCountLine(std::string_view trimmed, const LineWords& words) {
    return trimmed.starts_with("Number of orbitals in each symmetry:") ||
           (trimmed.starts_with('@') && words.size() > 5 && words[0] == "@" &&
            words[1] == "Total" && words[2] == "number" && words[4] == "orbitals");
}

// A line of the orbital energies after their heading: false where they end. The energies go into
// `energies` when given; without, they are only checked (a long job prints them at every step,
// and only the last listing counts). `symmetries`: whether a symmetry's first line came yet.
bool readEnergyLine(const CitedLine& line, std::string_view trimmed, const LineWords& words,
                    std::vector<std::vector<double>>* energies, bool& symmetries) {
    if (trimmed.starts_with("E(LUMO)") || trimmed.starts_with("E(HOMO)") ||
        trimmed.starts_with("- E(HOMO)") || trimmed.starts_with(">>>"))
        return false;
    const auto take = [&](std::string_view word) {
        if (energies)
            energies->back().push_back(line.number(word, "orbital energy"));
        else if (!plainDecimal(word))
            line.number(word, "orbital energy");
    };
    if (words.size() >= 3 && allNumbers(words, 2) &&
        words[0].find_first_not_of("0123456789") == std::string_view::npos) {
        symmetries = true;
        if (energies) energies->emplace_back();  // "1 Ag    -10.016 ..."
        for (std::size_t w = 2; w < words.size(); ++w) take(words[w]);
    } else if (!words.empty() && allNumbers(words, 0) && symmetries) {
        for (std::string_view w : words) take(w);
    }
    return true;
}

}  // namespace

bool IsDaltonBanner(std::string_view line) {
    return line.find("Dalton - An Electronic Structure Program") != std::string_view::npos ||
           line.find("This is output from DALTON") != std::string_view::npos;
}

ProgramStates ReadDaltonOutput(LineReader& reader) {
    SymmetryOrbitals orbitals;
    std::vector<ProgramState> states;
    std::vector<std::vector<std::pair<std::pair<std::string, std::string>, ProgramContribution>>>
        pairs;
    bool triplet = false;
    bool inEnergies = false, inPairs = false, sawPairHeader = false;
    // The offset and number of the line after the last orbital energies' heading.
    std::optional<std::pair<std::uint64_t, long>> energiesAt;
    bool symmetries = false;
    // Outside the orbital energies and a state's pairs only a line holding one of these counts;
    // before the first state, one of the first five. The scan stops where a marker's first three
    // bytes stand: "each symmetry:" and "l energies" stand for "Number of orbitals in each
    // symmetry:" and "orbital energies", whose starts "Num" and "orb" stand on many lines.
    const MarkerSet beforeStates{"Total", "each symmetry:", "l energies", "Operator symmetry",
                                 "Excited state"};
    const MarkerSet markers{
        "Total", "each symmetry:", "l energies", "Operator symmetry", "Excited state",
        "eV;",   "Oscillator",     "Index(r,s)"};
    const auto nextLine = [&](std::string_view& text) {
        if (inEnergies || inPairs || sawPairHeader) return reader.next(text);
        return reader.nextWith(text, states.empty() ? beforeStates : markers);
    };
    std::string_view text;
    while (nextLine(text)) {
        const CitedLine line(reader, text);
        const std::string_view trimmed = Trim(text);
        const LineWords words(trimmed);

        if (isOrbitalCountLine(trimmed, words)) {
            orbitals.Count.clear();
            const std::size_t from = trimmed.find('|') != std::string_view::npos
                                         ? trimmed.find('|') + 1
                                         : trimmed.find(':') + 1;
            for (std::string_view w : WordsOf(trimmed.substr(from)))
                orbitals.Count.push_back(line.whole(w, "number of orbitals"));
            continue;
        }
        if (trimmed.starts_with("Sym") && words.size() >= 4 && words[0] == "Sym" &&
            words.back() == "energies" &&
            trimmed.find("orbital energies") != std::string_view::npos) {
            // Only where the last listing starts is kept; its energies are read at the end.
            energiesAt = {reader.nextOffset(), reader.lineNumber()};
            symmetries = false;
            inEnergies = true;
            continue;
        }
        if (inEnergies) {
            inEnergies = readEnergyLine(line, trimmed, words, nullptr, symmetries);
            continue;
        }
        if (trimmed.starts_with("Operator symmetry =") &&
            trimmed.find("triplet =") != std::string_view::npos) {
            triplet = words.back() == "T";
            continue;
        }
        if (trimmed.starts_with("@ Excited state no:")) {
            // @ Excited state no:    1 in symmetry 1  ( Ag )
            if (words.size() < 10) line.fail("the state line does not name its symmetry");
            ProgramState state;
            const int number = line.whole(words[4], "state number");
            state.Kind = std::string(triplet ? "Triplet-" : "Singlet-") + std::string(words[9]) +
                         "(" + std::to_string(number) + ")";
            state.Line = line.lineNumber();
            state.Text = std::string(trimmed);
            states.push_back(std::move(state));
            pairs.emplace_back();
            inPairs = sawPairHeader = false;
            continue;
        }
        if (states.empty()) continue;
        ProgramState& state = states.back();
        if (words.size() >= 3 && words[0] == "@" && words[2] == "eV;") {
            state.EnergyEv = line.positive(words[1], "excitation energy", "eV", kMaxExcitationEv);
        } else if (trimmed.starts_with("@ Oscillator strength (LENGTH)")) {
            // @ Oscillator strength (LENGTH)   :  1.08909882E-07  (Transition moment : ...)
            const std::size_t colon = trimmed.find(':');
            const auto rest = WordsOf(trimmed.substr(colon + 1));
            if (rest.empty()) line.fail("the oscillator strength is missing");
            state.OscStrength += line.number(rest[0], "oscillator strength");
        } else if (words.size() >= 2 && words[0] == "Index(r,s)") {
            sawPairHeader = true;
        } else if (sawPairHeader && trimmed.starts_with("----------")) {
            inPairs = true;
            sawPairHeader = false;
        } else if (inPairs) {
            if (words.empty()) {
                inPairs = false;
                continue;
            }
            // 154        27(2)  28(2)        0.5645334388        0.0077925129   ...
            if (words.size() < 5)
                line.fail("an orbital pair line gives two orbitals and the (r s) amplitude");
            ProgramContribution pair;
            pair.Coefficient = line.number(words[3], "(r s) amplitude");
            pair.Line = line.lineNumber();
            pair.Text = std::string(trimmed);
            pairs.back().push_back({{std::string(words[1]), std::string(words[2])}, pair});
        }
    }

    if (energiesAt) {
        reader.seek(energiesAt->first, energiesAt->second);
        symmetries = false;
        while (reader.next(text)) {
            const CitedLine line(reader, text);
            const std::string_view trimmed = Trim(text);
            const LineWords words(trimmed);
            if (isOrbitalCountLine(trimmed, words)) continue;
            if (!readEnergyLine(line, trimmed, words, &orbitals.Energies, symmetries)) break;
        }
    }
    ProgramStates result;
    const OrbitalNumbers numbers(orbitals);
    bool keptText = false;
    for (std::size_t i = 0; i < states.size(); ++i) {
        for (auto& [printed, pair] : pairs[i]) {
            const CitedLine line(reader.path(), pair.Line, pair.Text);
            pair.From = numbers.of(line, printed.first);
            pair.To = numbers.of(line, printed.second);
            keptText = keptText || !pair.From.Number || !pair.To.Number;
            states[i].Contributions.push_back(std::move(pair));
        }
    }
    std::stable_sort(
        states.begin(), states.end(),
        [](const ProgramState& a, const ProgramState& b) { return a.EnergyEv < b.EnergyEv; });
    result.States = std::move(states);
    RequireStates(result, reader.path(), "no \"@ Excited state no:\" block was found");
    result.Notes.push_back(
        "DALTON prints its states symmetry by symmetry: they are listed by energy, each with its "
        "number within its symmetry in parentheses.");
    if (keptText)
        result.Notes.push_back(
            "Some orbitals lie beyond the orbital energies DALTON printed: they keep DALTON's "
            "numbering by symmetry, as 27(2).");
    NoteMissingContributions(result, "DALTON");
    return result;
}

bool RecognisesDalton(const OutputHeader& header) {
    return std::ranges::any_of(header, IsDaltonBanner);
}

ExcitedStates ReadDaltonStates(LineReader& reader, ReaderNotes& notes) {
    return ExcitedStatesOf(ReadDaltonOutput(reader), reader.path(), notes);
}

}  // namespace quelvant
