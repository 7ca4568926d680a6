/*
 * Reads the excited states of a Q-Chem output line by line. ReadQChemStates passes each line the
 * reader lets through to QChemParser::read, then calls finish once at the end. read keeps the
 * latest electron counts and, at each table title, empties the list of states and freezes those
 * counts for that table, so only the last table survives. Inside a table, a state line opens a new
 * EnergyState, and the multiplicity, strength and amplitude lines after it fill in that last
 * state. A dashed rule after at least one state ends the table.
 */
#include "input/QChemReader.h"

#include <algorithm>
#include <optional>

#include "common/Error.h"
#include "common/TextScan.h"
#include "input/BlockRowMaking.h"
#include "input/CitedLine.h"
#include "input/EnergyStates.h"
#include "input/LineSplitter.h"

namespace quelvant {

namespace {

// The first words of a state's first line inside a table; the in-table marker set must also hold
// them, or such lines never reach read.
constexpr std::string_view kStateStart = "Excited state";

// The trimmed line must equal a title exactly, so indentation is allowed but any extra text on the
// line makes it no title; each match restarts the parsed table.
bool isTableTitle(std::string_view trimmed) {
    return trimmed == "TDDFT/TDA Excitation Energies" || trimmed == "TDDFT Excitation Energies" ||
           trimmed == "CIS Excitation Energies" || trimmed == "RPA Excitation Energies";
}

// "There are       35 alpha and       35 beta electrons"
std::optional<std::pair<int, int>> electronsOf(std::string_view trimmed) {
    if (!trimmed.starts_with("There are ")) return std::nullopt;
    const std::vector<std::string_view> w = WordsOf(trimmed);
    // For the example the words are "There", "are", count, "alpha", "and", count, "beta",
    // "electrons"; a line with any other number of words is not a count line.
    if (w.size() != 8 || w[3] != "alpha" || w[4] != "and" || w[6] != "beta") return std::nullopt;
    const int alpha = LeadingWhole(w[2]);
    const int beta = LeadingWhole(w[5]);
    // A negative count rejects the line, and the counts read before it stay in force.
    if (alpha < 0 || beta < 0) return std::nullopt;
    return std::pair{alpha, beta};
}

// "D(   33)" -> 'D' and 33, from `at` on; the position after the closing parenthesis.
struct OrbitalRef {
    char Kind = 'D';
    int Number = 0;
};
// After skipping spaces, the kind letter must be followed directly by '('; e.g. "D(   33) --> V(
// 3)" from 0 gives D and 33 and leaves `at` at 8, just past ')'.
std::optional<OrbitalRef> orbitalAt(std::string_view text, std::size_t& at) {
    while (at < text.size() && text[at] == ' ') ++at;
    // Guards the read of text[at + 1]: at least two characters must remain, enough for the letter
    // and '('.
    if (at + 2 > text.size() || text[at + 1] != '(') return std::nullopt;
    OrbitalRef ref{text[at], 0};
    if (ref.Kind != 'D' && ref.Kind != 'S' && ref.Kind != 'V') return std::nullopt;
    const std::size_t close = text.find(')', at);
    if (close == std::string_view::npos) return std::nullopt;
    ref.Number = LeadingWhole(Trim(text.substr(at + 2, close - at - 2)));
    // Each kind counts from 1, so 0 or a missing number is refused.
    if (ref.Number < 1) return std::nullopt;
    at = close + 1;
    return ref;
}

// Holds everything carried between lines: read must see the relevant lines in file order, and
// finish is called once, after the last of them.
class QChemParser {
  public:
    explicit QChemParser(const std::string& path) : path_(path) {}

    // Title and electron-count lines are handled anywhere, other lines only inside a table; until
    // a table's first state, everything but a state line is skipped, including a dashed rule under
    // the title.
    void read(std::string_view line, long number) {
        const std::string_view text = Trim(line);
        if (isTableTitle(text)) {
            ++tables_;
            titleLine_ = number;
            states_.clear();
            inTable_ = true;
            // Freezes the counts in force at the title, so a later "There are" line does not
            // renumber this table's orbitals.
            alphaAtTable_ = alpha_;
            betaAtTable_ = beta_;
            return;
        }
        if (const auto electrons = electronsOf(text)) {
            alpha_ = electrons->first;
            beta_ = electrons->second;
            return;
        }
        if (!inTable_) return;
        const CitedLine cited(path_, number, line);
        if (text.starts_with(kStateStart)) {
            startState(cited, text);
        } else if (text.starts_with("---") && !states_.empty()) {
            // Once the table is closed, lines are ignored until the next title.
            inTable_ = false;
        } else if (states_.empty()) {
            // Multiplicity, strength or amplitude lines before any state have no state to attach
            // to.
            return;
        } else if (text.starts_with("Multiplicity:")) {
            const std::vector<std::string_view> w = WordsOf(text);
            // The word after "Multiplicity:", e.g. "Singlet", becomes the state's kind as printed.
            if (w.size() >= 2) states_.back().Kind = std::string(w[1]);
        } else if (text.starts_with("Strength")) {
            const std::size_t colon = text.find(':');
            const std::vector<std::string_view> w =
                WordsOf(colon == std::string_view::npos ? "" : text.substr(colon + 1));
            if (w.empty()) cited.fail("the strength is missing");
            states_.back().OscStrength = cited.number(w.front(), "oscillator strength");
            // lastLine_ marks the end of the range of state lines that finish reports.
            lastLine_ = number;
        } else if (text.find("amplitude") != std::string_view::npos) {
            readAmplitude(cited, text);
        }
    }

    // Tells the caller which marker set to filter the next line with.
    bool inTable() const { return inTable_; }

    // Fails when no title was seen or the last table lists no states; otherwise it notes the lines
    // used, the skipped tables and any missing electron counts, then hands the states to
    // StatesFromEnergies.
    ExcitedStates finish(ReaderNotes& notes) {
        if (tables_ == 0)
            throw Error("The file " + path_ +
                        " is a Q-Chem output without excited states (no \"TDDFT/TDA Excitation "
                        "Energies\", \"TDDFT Excitation Energies\" or \"CIS Excitation Energies\" "
                        "table): it holds no TDDFT or CIS job, or the run stopped before printing "
                        "one");
        if (states_.empty())
            throw Error("The table of excited states of the file " + path_ + " (line " +
                        std::to_string(titleLine_) +
                        ") lists no states: the run stopped before "
                        "printing them");
        NoteStateLines(notes, states_.front().Line, lastLine_);
        if (tables_ > 1)
            notes.push_back("This output holds " + std::to_string(tables_) +
                            " tables of excited states; only the last one, from line " +
                            std::to_string(titleLine_) + ", is used.");
        // Both frozen counts zero means no count line came before the last table; absolute then
        // adds nothing, so V(n) and S(n) both stay n.
        if (alphaAtTable_ == 0 && betaAtTable_ == 0)
            notes.push_back(
                "This output gives no electron counts before its excited states; "
                "the virtual orbitals keep Q-Chem's numbers, counted from 1.");
        return StatesFromEnergies(states_, path_);
    }

  private:
    // "Excited state   1: excitation energy (eV) =    3.6052"
    void startState(const CitedLine& cited, std::string_view text) {
        // The energy is the first word after the last '='; the "(eV)" test refuses a state line
        // with no energy in eV.
        const std::size_t equals = text.rfind('=');
        if (equals == std::string_view::npos || text.find("(eV)") == std::string_view::npos)
            cited.fail("a state line gives \"excitation energy (eV) = \" and the energy");
        const std::vector<std::string_view> w = WordsOf(text.substr(equals + 1));
        if (w.empty()) cited.fail("the excitation energy is missing");
        EnergyState state;
        state.EnergyEv = cited.positive(w.front(), "excitation energy", "eV", kMaxExcitationEv);
        // The first state's line starts the range that finish reports.
        state.Line = cited.lineNumber();
        lastLine_ = state.Line;
        states_.push_back(std::move(state));
    }

    // "D(   33) --> V(    3) amplitude =  0.2618", "Y: D(   35) <-- V(    1) amplitude = -0.05",
    // unrestricted outputs end with "alpha" or "beta".
    void readAmplitude(const CitedLine& cited, std::string_view text) {
        // For "Y: D(   35) <-- V(    1) amplitude = -0.05": the "Y:" prefix is removed and marks a
        // de-excitation, from is D 35, the arrow is "<--", to is V 1, and the first word after '='
        // gives -0.05.
        bool deExcitation = false;
        std::string_view rest = text;
        if (rest.starts_with("X:") || rest.starts_with("Y:")) {
            deExcitation = rest.front() == 'Y';
            rest.remove_prefix(2);
        }
        std::size_t at = 0;
        const auto from = orbitalAt(rest, at);
        while (at < rest.size() && rest[at] == ' ') ++at;
        // The arrow is the three characters after the spaces that follow the first orbital;
        // orbitalAt skips the spaces before the second orbital.
        const std::string_view arrow = rest.substr(at, 3);
        at += 3;
        const auto to = orbitalAt(rest, at);
        if (!from || !to || (arrow != "-->" && arrow != "<--"))
            cited.fail(
                "an amplitude line gives two orbitals and the amplitude, as in "
                "\"D(   33) --> V(    3) amplitude =  0.2618\"");
        // A "Y:" prefix or a "<--" arrow marks a de-excitation; an "X:" prefix with "-->" does
        // not.
        if (arrow == "<--") deExcitation = true;
        const std::size_t equals = rest.find('=', at);
        const std::vector<std::string_view> w =
            WordsOf(equals == std::string_view::npos ? "" : rest.substr(equals + 1));
        if (w.empty()) cited.fail("the amplitude is missing");
        // In an unrestricted output the word after the amplitude is "alpha" or "beta": beta
        // selects the beta count for V orbitals, and spin has OrbitalToken show the spin.
        const bool beta = w.size() > 1 && w[1] == "beta";
        const bool spin = w.size() > 1 && (w[1] == "alpha" || beta);

        ContributionRow pair;
        pair.FirstOrbital = absolute(*from, beta);
        const int second = absolute(*to, beta);
        pair.SecondOrbital = second;
        pair.FirstText = OrbitalToken(pair.FirstOrbital, beta, spin);
        pair.SecondText = OrbitalToken(second, beta, spin);
        pair.Direction = deExcitation ? Arrow::DeExcitation : Arrow::Excitation;
        pair.Coefficient = cited.number(w.front(), "amplitude");
        states_.back().Pairs.push_back(
            ContributionBlockRow(pair, cited.lineNumber(), std::string(Trim(text))));
        lastLine_ = cited.lineNumber();
    }

    // Doubly occupied orbitals are counted from the first, singly occupied ones after the doubly
    // occupied (beta) ones, virtual ones after the occupied ones of their spin.
    int absolute(const OrbitalRef& ref, bool beta) const {
        // With 35 alpha and 34 beta electrons: D(33) is 33, S(1) is 35, V(3) alpha is 38 and V(3)
        // beta is 37.
        switch (ref.Kind) {
            case 'S':
                return betaAtTable_ + ref.Number;
            case 'V':
                return (beta ? betaAtTable_ : alphaAtTable_) + ref.Number;
            default:
                return ref.Number;
        }
    }

    std::string path_;
    // The states of the latest table, emptied at each title.
    std::vector<EnergyState> states_;
    // The number of titles seen, used for the skipped-tables note and the no-table error.
    int tables_ = 0;
    long titleLine_ = 0;
    long lastLine_ = 0;
    bool inTable_ = false;
    // The latest counts seen anywhere in the file, 0 until a count line appears.
    int alpha_ = 0;
    int beta_ = 0;
    // The counts frozen at the last title; absolute uses these.
    int alphaAtTable_ = 0;
    int betaAtTable_ = 0;
};

}  // namespace

// Each header line is trimmed and compared with the exact banner text.
bool RecognisesQChem(const OutputHeader& header) {
    return std::ranges::any_of(
        header, [](const std::string& line) { return Trim(line) == "Welcome to Q-Chem"; });
}

ExcitedStates ReadQChemStates(LineReader& reader, ReaderNotes& notes) {
    QChemParser parser(reader.path());
    // Only a line holding one of these counts: a table's title and the electron counts, and in
    // a table a state's first line, the rule after the last, its multiplicity, its strength and
    // an amplitude.
    const MarkerSet outside{"Excitation Energies", "There are "};
    const MarkerSet inTable{"Excitation Energies", "There are ", "Excited state", "---",
                            "Multiplicity:",       "Strength",   "amplitude"};
    std::string_view line;
    // The marker set is chosen again before each line, so the table's own markers apply only while
    // the parser is inside a table.
    while (reader.nextWith(line, parser.inTable() ? inTable : outside))
        parser.read(line, reader.lineNumber());
    return parser.finish(notes);
}

}  // namespace quelvant
