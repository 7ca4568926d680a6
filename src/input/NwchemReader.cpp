/*
 * Turns NWChem TDDFT output into excited states. ReadNwchemStates passes only lines holding one of
 * four markers to NwchemParser::read. Each "NWChem TDDFT Module" title empties the state list, so
 * only the roots of the last module survive. A root line opens an EnergyState, and the strength
 * and "Occ." lines after it fill in the most recent root. finish checks that a module and at least
 * one root were read, adds its notes and hands the states to StatesFromEnergies.
 */
#include "input/NwchemReader.h"

#include <algorithm>

#include "common/Error.h"
#include "common/TextScan.h"
#include "input/BlockRowMaking.h"
#include "input/CitedLine.h"
#include "input/EnergyStates.h"
#include "input/LineSplitter.h"

namespace quelvant {

namespace {

// Upper-cases an ASCII lowercase first letter only, so "singlet" gives "Singlet"; an empty word
// stays empty.
std::string capitalised(std::string_view word) {
    std::string text(word);
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z') text.front() -= 'a' - 'A';
    return text;
}

class NwchemParser {
  public:
    explicit NwchemParser(const std::string& path) : path_(path) {}

    // Strength and amplitude lines that come before the first root of a module are ignored,
    // because there is no state yet to attach them to.
    void read(std::string_view line, long number) {
        const std::string_view text = Trim(line);
        if (text.starts_with("NWChem TDDFT Module")) {
            ++modules_;
            moduleLine_ = number;
            // Dropping the roots of earlier modules is what leaves only the last module in the
            // result; the dipole flag is per module too.
            states_.clear();
            dipoleStrength_ = false;
            return;
        }
        if (modules_ == 0) return;
        const CitedLine cited(path_, number, line);
        // A root needs both the "Root " prefix and the "eV" ending, so other lines starting with
        // "Root" do not open a state.
        if (text.starts_with("Root ") && text.ends_with("eV")) {
            startRoot(cited, text);
        } else if (states_.empty()) {
            return;
        } else if (text.starts_with("Dipole Oscillator Strength")) {
            // From the first dipole line on, plain "Oscillator Strength" lines of this module no
            // longer overwrite, so the dipole value wins wherever both are printed.
            states_.back().OscStrength = strength(cited, text);
            dipoleStrength_ = true;
        } else if (text.starts_with("Oscillator Strength") && !dipoleStrength_) {
            states_.back().OscStrength = strength(cited, text);
        } else if (text.starts_with("Occ.")) {
            readAmplitude(cited, text);
        }
    }

    ExcitedStates finish(ReaderNotes& notes) {
        if (modules_ == 0)
            throw Error("The file " + path_ +
                        " is an NWChem output without excited states (no \"NWChem TDDFT Module\"): "
                        "it holds no TDDFT job, or the run stopped before it");
        if (states_.empty())
            throw Error("The TDDFT module of the file " + path_ + " (line " +
                        std::to_string(moduleLine_) +
                        ") prints no roots: the run stopped before "
                        "printing its excited states");
        // The noted range runs from the first root to the last line that set a value (root,
        // strength or amplitude).
        NoteStateLines(notes, states_.front().Line, lastLine_);
        if (modules_ > 1)
            notes.push_back("This output holds " + std::to_string(modules_) +
                            " TDDFT modules; only the last one, from line " +
                            std::to_string(moduleLine_) + ", is used.");
        return StatesFromEnergies(states_, path_);
    }

  private:
    // "Root   1 singlet bu             0.196071264 a.u.                5.3354 eV"
    void startRoot(const CitedLine& cited, std::string_view text) {
        // Example "Root 1 singlet bu 0.196071264 a.u. 5.3354 eV": the energy is the second-last
        // word (5.3354); "a.u." sits at index 5, so words 2 to 3 form the kind "Singlet-bu".
        const std::vector<std::string_view> w = WordsOf(text);
        // Fewer than four words cannot hold root, number, energy and unit.
        if (w.size() < 4) cited.fail("a root line gives the root, the energy in a.u. and in eV");
        EnergyState state;
        state.EnergyEv =
            cited.positive(w[w.size() - 2], "excitation energy", "eV", kMaxExcitationEv);
        state.Line = cited.lineNumber();
        // The words between the root number and the energy: "singlet bu", "triplet b.u".
        const auto au = std::find(w.begin(), w.end(), "a.u.");
        // Without "a.u." the kind stops before the eV value and its unit, so "Root 1 singlet bu
        // 5.3354 eV" still gives "Singlet-bu".
        const std::size_t end =
            au == w.end() ? w.size() - 2 : static_cast<std::size_t>(au - w.begin()) - 1;
        for (std::size_t i = 2; i < end; ++i)
            state.Kind += (i == 2 ? capitalised(w[i]) : "-" + std::string(w[i]));
        lastLine_ = state.Line;
        states_.push_back(std::move(state));
    }

    // The value is the last word of the line; the line also becomes the last one used.
    double strength(const CitedLine& cited, std::string_view text) {
        const std::vector<std::string_view> w = WordsOf(text);
        lastLine_ = cited.lineNumber();
        return cited.number(w.back(), "oscillator strength");
    }

    // "Occ.   34  bg  ---  Virt.   36  au   0.68291 X"; NWChem 6 fuses the symmetry and the rule
    // ("a---") in C1; unrestricted outputs name the spin ("alpha", "beta").
    void readAmplitude(const CitedLine& cited, std::string_view text) {
        // The occupied orbital is read from the words between "Occ." (four characters) and
        // "Virt."; without "Virt." the rest is empty and the line is rejected.
        const std::size_t virt = text.find("Virt.");
        const std::vector<std::string_view> occ = WordsOf(text.substr(4, virt - 4));
        const std::vector<std::string_view> rest = virt == std::string_view::npos
                                                       ? std::vector<std::string_view>{}
                                                       : WordsOf(text.substr(virt + 5));
        if (occ.empty() || rest.size() < 3)
            cited.fail(
                "an amplitude line gives two orbitals and the amplitude, as in "
                "\"Occ.   34  bg  ---  Virt.   36  au   0.68291 X\"");
        // Any " beta" or " alpha" in the line makes the tokens carry the spin; only " beta"
        // selects the beta token.
        const bool beta = text.find(" beta") != std::string_view::npos;
        const bool spin = beta || text.find(" alpha") != std::string_view::npos;
        ContributionRow pair;
        pair.FirstOrbital = cited.whole(occ.front(), "orbital number");
        const int second = cited.whole(rest.front(), "orbital number");
        pair.SecondOrbital = second;
        pair.FirstText = OrbitalToken(pair.FirstOrbital, beta, spin);
        pair.SecondText = OrbitalToken(second, beta, spin);
        // A trailing Y gives a de-excitation, and every other line an excitation. When X or Y ends
        // the line the amplitude is the word before it: for "... Virt. 36 au 0.68291 X" the rest
        // is [36, au, 0.68291, X], so it is 0.68291.
        const bool y = rest.back() == "Y";
        pair.Direction = y ? Arrow::DeExcitation : Arrow::Excitation;
        const bool marked = y || rest.back() == "X";
        pair.Coefficient = cited.number(rest[rest.size() - (marked ? 2 : 1)], "amplitude");
        states_.back().Pairs.push_back(
            ContributionBlockRow(pair, cited.lineNumber(), std::string(text)));
        lastLine_ = cited.lineNumber();
    }

    std::string path_;
    std::vector<EnergyState> states_;
    // Counts every module title seen, so that finish can tell "no module" from "several modules".
    int modules_ = 0;
    long moduleLine_ = 0;
    long lastLine_ = 0;
    bool dipoleStrength_ = false;
};

}  // namespace

// Matches when any header line contains the banner text anywhere.
bool RecognisesNwchem(const OutputHeader& header) {
    return std::ranges::any_of(header, [](const std::string& line) {
        return line.find("Northwest Computational Chemistry Package") != std::string::npos;
    });
}

ExcitedStates ReadNwchemStates(LineReader& reader, ReaderNotes& notes) {
    NwchemParser parser(reader.path());
    // Only a line holding one of these counts: the module's title, a root, a strength and an
    // amplitude.
    const MarkerSet markers{"NWChem TDDFT Module", "Root ", "Oscillator Strength", "Occ."};
    std::string_view line;
    while (reader.nextWith(line, markers)) parser.read(line, reader.lineNumber());
    return parser.finish(notes);
}

}  // namespace quelvant
