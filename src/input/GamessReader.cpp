/*
 * Reads excited states from a GAMESS or Firefly output with GamessParser, a line-driven state
 * machine. It collects either TD-DFT "STATE #" blocks (energies in eV, X and Y amplitude rows), or
 * "EXCITED STATE" blocks with coefficient rows plus a table of wavenumbers whose heading names
 * HARTREE and CM-1. read hands each line to the row reader of the open part; when that reader
 * declines the line, the part closes and the same line goes to readOther, which opens parts and
 * starts states. ReadGamessStates skips lines by marker while no part is open, and finish builds
 * the result from the blocks if there are any, else from the table.
 */
#include "input/GamessReader.h"

#include <algorithm>
#include <cmath>

#include "common/Error.h"
#include "common/TextScan.h"
#include "input/BlockRowMaking.h"
#include "input/CitedLine.h"
#include "input/EnergyStates.h"
#include "input/LineSplitter.h"

namespace quelvant {

namespace {

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The words after the first '=' of a text.
std::vector<std::string_view> afterEquals(std::string_view text) {
    // A text with no '=' gives no words, which the callers report as a missing value.
    const std::size_t equals = text.find('=');
    return equals == std::string_view::npos ? std::vector<std::string_view>{}
                                            : WordsOf(text.substr(equals + 1));
}

// "1BU" -> "Singlet-BU"; the text as it stands when it does not begin with a digit.
std::string kindOfFused(std::string_view token) {
    std::size_t digits = 0;
    while (digits < token.size() && token[digits] >= '0' && token[digits] <= '9') ++digits;
    if (digits == 0) return std::string(token);
    const std::string name = MultiplicityName(LeadingWhole(token));
    const std::string_view irrep = token.substr(digits);
    // A token of digits only, such as "3", gives the multiplicity name alone, with no dash.
    return irrep.empty() ? name : name + "-" + std::string(irrep);
}

class GamessParser {
  public:
    explicit GamessParser(const std::string& path) : path_(path) {}

    void read(std::string_view line, long number) {
        const std::string_view text = Trim(line);
        const CitedLine cited(path_, number, line);
        // A row reader returns false for a line that is not one of its rows; that line then ends
        // the part and is read again by readOther, because it may open the next block or table.
        switch (part_) {
            case Part::StatePairs:
                if (readStatePair(cited, text)) return;
                break;
            case Part::SapPairs:
                if (readSapPair(cited, text)) return;
                break;
            case Part::EnergyTable:
                if (readEnergyRow(cited, text)) return;
                break;
            case Part::None:
                break;
        }
        part_ = Part::None;
        readOther(cited, text);
    }

    // Whether only a line holding one of the markers ReadGamessStates passes over with can change
    // what the parser holds: it is in no block of rows. A rule counts too while a state's block
    // is open, as the rule opens its pairs.
    bool settled() const { return part_ == Part::None; }
    bool awaitsRule() const { return (tdOpen_ && !tdStates_.empty()) || sapOpen_; }

    ExcitedStates finish(ReaderNotes& notes) {
        // When both kinds were read, the blocks win, and the table and the EXCITED STATE blocks
        // are then ignored.
        const bool blocks = !tdStates_.empty();
        std::vector<EnergyState> states = blocks ? tdStates_ : tableStates_;
        if (states.empty()) {
            if (!sapStates_.empty())
                throw Error("The file " + path_ + " gives excited states from line " +
                            std::to_string(sapStates_.front().Line) +
                            " on, but no table of their excitation energies: the run stopped "
                            "before printing it");
            throw Error("The file " + path_ +
                        " is a GAMESS or Firefly output without excited states (no \"STATE #\" "
                        "blocks and no \"EXCITATION ENERGIES\" table): it holds no TD-DFT or CIS "
                        "job, or the run stopped before printing one");
        }
        // The last line comes from the kind of states used: the last block line (energy, strength
        // or pair), or the last table row.
        NoteStateLines(notes, states.front().Line, blocks ? lastBlockLine_ : lastTableLine_);
        if (blocks) return StatesFromEnergies(states, path_);
        // The pairs come from the state blocks, in the table's order; f from the table or from
        // the transition moments that follow it.
        for (std::size_t i = 0; i < states.size(); ++i) {
            // Pairs are matched by position, not by state number: block i goes to table row i, and
            // blocks past the table's length are dropped.
            if (i < sapStates_.size()) states[i].Pairs = sapStates_[i].Pairs;
            // Strengths from the TRANSITION lines are indexed by state number - 1; a state that no
            // such line named keeps 0.
            if (!tableHasStrength_ && i < groundStrengths_.size())
                states[i].OscStrength = groundStrengths_[i];
        }
        if (sapStates_.size() != states.size())
            notes.push_back("The table of excitation energies lists " +
                            std::to_string(states.size()) + " states and the state blocks " +
                            std::to_string(sapStates_.size()) +
                            "; states without a block have no orbital contributions.");
        // wavenumbers_ holds one entry per table row, because readEnergyRow pushes to both
        // together and startEnergyTable clears both together.
        return StatesFromWavenumbers(states, wavenumbers_, path_);
    }

  private:
    enum class Part { None, StatePairs, SapPairs, EnergyTable };

    void readOther(const CitedLine& cited, std::string_view text) {
        if (text == "SINGLET EXCITATIONS" || text == "TRIPLET EXCITATIONS") {
            const int multiplicity = text.front() == 'S' ? 1 : 3;
            // A section of a multiplicity already read starts another run.
            if (std::find(seen_.begin(), seen_.end(), multiplicity) != seen_.end()) {
                // For the titles SINGLET, TRIPLET, SINGLET, the third finds 1 in seen_ and drops
                // the blocks read so far.
                tdStates_.clear();
                seen_.clear();
            }
            seen_.push_back(multiplicity);
            multiplicity_ = multiplicity;
        } else if (text.starts_with("STATE #") && contains(text, "ENERGY =")) {
            startTdState(cited, text);
        } else if (!tdStates_.empty() && tdOpen_ && text.starts_with("OSCILLATOR STRENGTH")) {
            const auto w = afterEquals(text);
            if (w.empty()) cited.fail("the oscillator strength is missing");
            tdStates_.back().OscStrength = cited.number(w.front(), "oscillator strength");
            lastBlockLine_ = cited.lineNumber();
        } else if (!tdStates_.empty() && tdOpen_ && text.starts_with("SYMMETRY OF STATE")) {
            const auto w = afterEquals(text);
            // The symmetry extends the kind, so "Singlet" and "BU" give "Singlet-BU".
            if (!w.empty()) tdStates_.back().Kind += "-" + std::string(w.front());
        } else if (tdOpen_ && text.starts_with("---") && !tdStates_.empty()) {
            // readOther reads the rule itself, and the rows after it go to readStatePair.
            part_ = Part::StatePairs;
        } else if (text.starts_with("EXCITED STATE") && contains(text, "ENERGY=")) {
            startSapState(cited, text);
        } else if (sapOpen_ && text.starts_with("---")) {
            // The rule sets SapPairs; readSapPair then passes over heading lines and keeps the
            // part open at a rule that comes before any row.
            part_ = Part::SapPairs;
        } else if (text.starts_with("STATE") && contains(text, "HARTREE") &&
                   contains(text, "CM-1")) {
            // Starting a table drops any earlier table and its strengths, so only the last table
            // printed is used.
            startEnergyTable(text);
        } else if (text.starts_with("TRANSITION FROM THE GROUND STATE TO EXCITED STATE")) {
            // The last word is the state number, for example 3, held until the next OSCILLATOR
            // STRENGTH line uses it.
            groundState_ = LeadingWhole(WordsOf(text).back());
        } else if (groundState_ > 0 && text.starts_with("OSCILLATOR STRENGTH")) {
            const auto w = afterEquals(text);
            if (w.empty()) cited.fail("the oscillator strength is missing");
            const auto index = static_cast<std::size_t>(groundState_);
            // The list grows to the state number, with 0 in the gaps: a first line for state 3
            // gives [0, 0, f].
            if (groundStrengths_.size() < index) groundStrengths_.resize(index, 0.0);
            groundStrengths_[index - 1] = cited.number(w.front(), "oscillator strength");
            groundState_ = 0;
        }
    }

    // "STATE #   1  ENERGY =    4.487681 EV"
    void startTdState(const CitedLine& cited, std::string_view text) {
        const auto w = afterEquals(text);
        if (w.empty()) cited.fail("the excitation energy is missing");
        EnergyState state;
        state.EnergyEv = cited.positive(w.front(), "excitation energy", "eV", kMaxExcitationEv);
        // Before any section title, the multiplicity counts as singlet.
        state.Kind = MultiplicityName(multiplicity_ == 0 ? 1 : multiplicity_);
        state.Line = cited.lineNumber();
        // Each state number once per section: a state 1 again starts another run.
        if (!tdStates_.empty() && WordsOf(text).size() > 2 && LeadingWhole(WordsOf(text)[2]) == 1 &&
            seen_.size() <= 1)
            tdStates_.clear();
        tdStates_.push_back(std::move(state));
        tdOpen_ = true;
        lastBlockLine_ = cited.lineNumber();
    }

    // "34      36   -0.106535      -0.006257": occupied, virtual, X, Y.
    bool readStatePair(const CitedLine& cited, std::string_view text) {
        // A blank line ends the block's rows; returning false sends the line to readOther, where
        // it matches nothing.
        if (text.empty()) {
            tdOpen_ = false;
            return false;
        }
        std::vector<std::string_view> numbers;
        // Each word goes through SplitFusedNumbers, and the parts are counted as columns, so the
        // check below counts parts, not words.
        for (std::string_view word : WordsOf(text))
            for (std::string_view part : SplitFusedNumbers(word)) numbers.push_back(part);
        if (numbers.size() < 3) cited.fail("a row of amplitudes gives two orbitals and X and Y");
        ContributionRow pair;
        pair.FirstOrbital = cited.whole(numbers[0], "orbital number");
        pair.SecondOrbital = cited.whole(numbers[1], "orbital number");
        pair.FirstText = std::to_string(pair.FirstOrbital);
        pair.SecondText = std::to_string(*pair.SecondOrbital);
        pair.Coefficient = cited.number(numbers[2], "X amplitude");
        auto& pairs = tdStates_.back().Pairs;
        pairs.push_back(ContributionBlockRow(pair, cited.lineNumber(), std::string(text)));
        // The Y amplitude makes a second row with the same orbitals and the arrow reversed, but
        // only when it is not 0; the X row is kept even when it is 0.
        if (numbers.size() > 3) {
            pair.Coefficient = cited.number(numbers[3], "Y amplitude");
            pair.Direction = Arrow::DeExcitation;
            if (pair.Coefficient != 0)
                pairs.push_back(ContributionBlockRow(pair, cited.lineNumber(), std::string(text)));
        }
        lastBlockLine_ = cited.lineNumber();
        return true;
    }

    // "EXCITED STATE   1  ENERGY=   -74.5150077566  S = 0.0  SPACE SYM = A"
    void startSapState(const CitedLine& cited, std::string_view text) {
        const std::vector<std::string_view> w = WordsOf(text);
        // A state 1 starts another run, so the blocks of an earlier run are dropped.
        if (w.size() > 2 && LeadingWhole(w[2]) == 1) sapStates_.clear();
        EnergyState state;
        state.Line = cited.lineNumber();
        sapStates_.push_back(std::move(state));
        sapOpen_ = true;
    }

    // "5          6                   1.00000000", between two rules; "FROM MO  TO MO" above.
    bool readSapPair(const CitedLine& cited, std::string_view text) {
        if (text.starts_with("---")) {
            // The rule under the heading opens the rows, the one after them closes the block.
            if (sapRows_) {
                sapOpen_ = false;
                sapRows_ = false;
                return false;
            }
            return true;
        }
        const std::vector<std::string_view> w = WordsOf(text);
        // A row has exactly three words and a first word that LeadingWhole reads as not negative;
        // other lines, such as the "FROM MO  TO MO" heading, are passed over without closing the
        // block.
        if (w.size() != 3 || LeadingWhole(w[0]) < 0) return true;  // the heading lines
        sapRows_ = true;
        const int from = cited.whole(w[0], "orbital number");
        const int to = cited.whole(w[1], "orbital number");
        ContributionRow pair;
        // A row with the orbitals reversed is the de-excitation of the pair.
        pair.Direction = from > to ? Arrow::DeExcitation : Arrow::Excitation;
        pair.FirstOrbital = std::min(from, to);
        pair.SecondOrbital = std::max(from, to);
        pair.FirstText = std::to_string(pair.FirstOrbital);
        pair.SecondText = std::to_string(*pair.SecondOrbital);
        pair.Coefficient = cited.number(w[2], "coefficient");
        sapStates_.back().Pairs.push_back(
            ContributionBlockRow(pair, cited.lineNumber(), std::string(text)));
        return true;
    }

    void startEnergyTable(std::string_view text) {
        part_ = Part::EnergyTable;
        tableStates_.clear();
        wavenumbers_.clear();
        groundStrengths_.clear();
        // The strength column is read only when the heading names OSC; otherwise f comes from the
        // TRANSITION lines.
        tableHasStrength_ = contains(text, "OSC");
    }

    // "1BU     0.2063478382    5.6150    129.4852     45288.12     220.81  0.0740928"
    bool readEnergyRow(const CitedLine& cited, std::string_view text) {
        if (text.starts_with("---")) return true;
        // A blank line before the first row stays within the table; a blank line after the rows
        // ends it.
        if (text.empty()) return tableStates_.empty();
        const std::vector<std::string_view> w = WordsOf(text);
        // A short line, or one not led by a number, ends the table and is read again by readOther.
        if (w.size() < 6 || LeadingWhole(w[0]) < 0) return false;
        EnergyState state;
        state.Kind = kindOfFused(w[0]);
        state.Line = cited.lineNumber();
        // In the example above, w[4] is 45288.12 (cm-1) and w[6] is 0.0740928 (f).
        wavenumbers_.push_back(cited.positive(w[4], "wavenumber", "cm-1", kMaxExcitationCm));
        if (tableHasStrength_) {
            if (w.size() < 7) cited.fail("the oscillator strength is missing");
            state.OscStrength = cited.number(w[6], "oscillator strength");
        }
        tableStates_.push_back(std::move(state));
        lastTableLine_ = cited.lineNumber();
        return true;
    }

    std::string path_;
    Part part_ = Part::None;
    // The TD-DFT state blocks.
    std::vector<EnergyState> tdStates_;
    std::vector<int> seen_;
    int multiplicity_ = 0;
    bool tdOpen_ = false;
    long lastBlockLine_ = 0;
    // The EXCITED STATE blocks and the energy table.
    std::vector<EnergyState> sapStates_;
    bool sapOpen_ = false;
    bool sapRows_ = false;
    std::vector<EnergyState> tableStates_;
    std::vector<double> wavenumbers_;
    bool tableHasStrength_ = false;
    long lastTableLine_ = 0;
    int groundState_ = 0;
    std::vector<double> groundStrengths_;
};

bool anyLine(const OutputHeader& header, std::string_view part) {
    return std::ranges::any_of(header,
                               [&](const std::string& line) { return contains(line, part); });
}

}  // namespace

bool RecognisesFirefly(const OutputHeader& header) {
    return anyLine(header, "Firefly version") || anyLine(header, "PC GAMESS version");
}

bool RecognisesGamess(const OutputHeader& header) {
    // A header that matches both is counted as Firefly only.
    return anyLine(header, "GAMESS VERSION =") && !RecognisesFirefly(header);
}

ExcitedStates ReadGamessStates(LineReader& reader, ReaderNotes& notes) {
    GamessParser parser(reader.path());
    // What a settled parser reads: a section's title ("... EXCITATIONS"), every line naming a
    // STATE (a block, the table's heading, a transition, a symmetry), an oscillator strength, and
    // in an open block the rule above its pairs.
    const MarkerSet outside{"EXCITATIONS", "STATE", "OSCILLATOR STRENGTH"};
    const MarkerSet inBlock{"EXCITATIONS", "STATE", "OSCILLATOR STRENGTH", "---"};
    std::string_view line;
    // An open part needs every line, while a settled parser may skip to the next marker line, with
    // the rule added as a marker while a block awaits its pairs.
    while (!parser.settled()     ? reader.next(line)
           : parser.awaitsRule() ? reader.nextWith(line, inBlock)
                                 : reader.nextWith(line, outside))
        parser.read(line, reader.lineNumber());
    return parser.finish(notes);
}

}  // namespace quelvant
