/*
 * Parses an ORCA output into an OrcaOutput. OrcaParser::read sends each trimmed line to one of
 * three readers: the absorption table, OrcaCdTables, or the reader for the STATE blocks and their
 * orbital pairs. Blocks read before a table are kept. When the table ends, each row takes the
 * contributions of a block with a matching wavenumber, and the blocks are cleared. A new
 * absorption title resets the rows, the CD tables and block reading, so the last complete spectrum
 * is the one returned. ReadOrcaOutput hands a settled parser only marker lines, and every line
 * otherwise.
 */
#include "input/OrcaOutputReader.h"

#include <cctype>
#include <cmath>
#include <optional>

#include "common/Error.h"
#include "common/ErrorContext.h"
#include "common/LineReader.h"
#include "common/NumberText.h"
#include "common/PhotonUnits.h"
#include "common/TextScan.h"
#include "input/CitedLine.h"
#include "input/ExcitationTable.h"
#include "input/LineSplitter.h"
#include "input/OrcaCdTables.h"

namespace quelvant {

namespace {

constexpr std::string_view kTableTitle =
    "ABSORPTION SPECTRUM VIA TRANSITION ELECTRIC DIPOLE MOMENTS";
// The table and the STATE lines print the wavenumber with one decimal; the same state agrees to
// within the last digit.
constexpr double kSameStateCm = 0.1 + 1e-9;
// The wavenumbers a row may give.
constexpr double kMinWavenumberCm = 1e-3;
constexpr double kMaxWavenumberCm = 1e10;

std::vector<std::string_view> words(std::string_view text) {
    return WordsOf(text);
}

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool isRule(std::string_view trimmed) {
    return trimmed.starts_with("---");
}

// The digits a text begins with ("3)" -> 3); 0 when it begins with none.
int leadingNumber(std::string_view text) {
    // At most four digits are read, so "12345" gives 1234, and "3)" gives 3.
    int value = 0;
    for (std::size_t i = 0; i < text.size() && i < 4 && isDigit(text[i]); ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

// "1-3Bu" -> 3: the digits after the first hyphen.
int multiplicityOfLabel(std::string_view label) {
    const std::size_t hyphen = label.find('-');
    return hyphen == std::string_view::npos ? 0 : leadingNumber(label.substr(hyphen + 1));
}

// "33a" -> 33 and 'a'; nothing for anything else.
struct Orbital {
    int Number;
    char Spin;
};
std::optional<Orbital> orbitalOf(std::string_view token) {
    // Allowing ten characters means at most nine digits, which always fit in an int. "a" and "33c"
    // yield nothing.
    if (token.size() < 2 || token.size() > 10) return std::nullopt;
    const char spin = token.back();
    if (spin != 'a' && spin != 'b') return std::nullopt;
    int number = 0;
    for (std::size_t i = 0; i + 1 < token.size(); ++i) {
        if (!isDigit(token[i])) return std::nullopt;
        number = number * 10 + (token[i] - '0');
    }
    return Orbital{number, spin};
}

// The STATE blocks printed since the last table, with the multiplicity their section or their
// own line gives.
struct Block {
    double WavenumberCm = 0;
    int Multiplicity = 0;
    long Line = 0;
    std::vector<OrcaContribution> Contributions;
    // Set once the block is attached, so no block serves two states.
    bool Used = false;
};

class OrcaParser {
  public:
    explicit OrcaParser(const std::string& name) : name_(name) {}

    void read(std::string_view line, long number) {
        const std::string_view text = Trim(line);
        // The absorption title is checked first, so it starts a new table even in the middle of
        // another table or a CD table.
        if (text == kTableTitle) {
            startTable(number);
        } else if (tablePart_ != TablePart::None) {
            readTableLine(text, number);
        } else if (cd_.read(text, number)) {
            return;
        } else {
            readOtherLine(text, number);
        }
    }

    // Whether only a line holding one of the markers ReadOrcaOutput passes over with can change
    // what the parser holds: it is in no table and no STATE block.
    bool settled() const { return tablePart_ == TablePart::None && !cd_.inside() && !block_; }

    // Checks run in order: an unfinished table, then no table at all, then a last table without
    // rows.
    OrcaOutput finish(long lastLine) {
        if (tablePart_ != TablePart::None)
            throw Error("The file " + name_ + " ends inside its absorption spectrum (the table " +
                        "from line " + std::to_string(titleLine_) + ") after line " +
                        std::to_string(lastLine) + ": the ORCA run stopped while writing it");
        if (result_.TableCount == 0)
            throw Error("The file " + name_ + " is an ORCA output without an absorption " +
                        "spectrum (no \"" + std::string(kTableTitle) + "\" table): it holds no " +
                        "TD-DFT or CIS excited states, or the run stopped before printing them");
        if (result_.States.empty())
            throw Error("The absorption spectrum of the file " + name_ + " (line " +
                        std::to_string(result_.TableTitleLine) + ") lists no states");
        addMessages();
        result_.Rotatory = cd_.rows();
        return std::move(result_);
    }

  private:
    enum class TablePart { None, TitleRule, Header, Rows };

    std::string where(long number, std::string_view text) const {
        return LineContext(name_, number, text);
    }

    // Adds the file, line and the value's name to FileNumber's message.
    double number(std::string_view token, const char* what, long line,
                  std::string_view text) const {
        try {
            return FileNumber(token);
        } catch (const Error& e) {
            throw Error(where(line, text) + "the " + what + " " + e.what());
        }
    }

    // STATE blocks gathered before this title stay in blocks_ for matching at the table's end.
    // Clearing inBlocks_ means that later blocks need a new section title first.
    void startTable(long number) {
        ++result_.TableCount;
        cd_.absorptionStarts();
        titleLine_ = number;
        tablePart_ = TablePart::TitleRule;
        rows_.clear();
        inBlocks_ = false;
        block_ = nullptr;
    }

    void readTableLine(std::string_view text, long number) {
        switch (tablePart_) {
            case TablePart::TitleRule:
                if (isRule(text)) tablePart_ = TablePart::Header;
                break;
            case TablePart::Header:
                if (isRule(text)) tablePart_ = TablePart::Rows;
                break;
            case TablePart::Rows:
                // Rows run until a blank line or a rule, which completes the table.
                if (text.empty() || isRule(text))
                    endTable();
                else
                    rows_.push_back(row(text, number));
                break;
            case TablePart::None:
                break;
        }
    }

    // "   2   46230.3    216.3   1.171011871 ..." or "   6   25241.0    396.2   spin forbidden
    // (mult=3)" in ORCA 3 to 5; "  0-1Ag ->  1-3Bu   3.129277   25239.3   396.2   0.000000000 ..."
    // in ORCA 6.
    OrcaState row(std::string_view text, long line) const {
        const std::vector<std::string_view> w = words(text);
        std::size_t arrow = 0;
        while (arrow < w.size() && w[arrow] != "->") ++arrow;
        const bool transition = arrow < w.size();
        // Labelled rows, "0-1Ag -> 1-3Bu 3.129277 25239.3 396.2 0.000000000": the label is w[2],
        // the wavenumber w[4], f w[6]. Numbered rows, "2 46230.3 216.3 1.171011871": the label is
        // "2", the wavenumber w[1], f w[3].
        const std::size_t labelAt = transition ? arrow + 1 : 0;
        const std::size_t cmAt = transition ? labelAt + 2 : 1;
        const std::size_t fAt = cmAt + 2;
        if (w.size() <= fAt)
            throw Error(where(line, text) + "this row of the absorption spectrum is incomplete");
        OrcaState state;
        state.Line = line;
        state.Label = std::string(w[labelAt]);
        state.WavenumberCm = number(w[cmAt], "wavenumber", line, text);
        // Zero is rejected first so that its message names the missing wavelength.
        if (state.WavenumberCm == 0)
            throw Error(where(line, text) + "the wavenumber is 0 cm-1, which has no wavelength");
        // Both conversions must stay finite and the energy's rounding in range.
        if (!(std::fabs(state.WavenumberCm) >= kMinWavenumberCm &&
              std::fabs(state.WavenumberCm) < kMaxWavenumberCm))
            throw Error(where(line, text) + "the wavenumber " + std::string(w[cmAt]) +
                        " cm-1 lies outside the " + ShortestText(kMinWavenumberCm) + " to " +
                        ShortestText(kMaxWavenumberCm) + " cm-1 a spectrum can hold");
        // Wavelength and energy are derived from the wavenumber, not taken from any eV column the
        // row prints.
        state.WavelengthNm = static_cast<double>(ReciprocalCentimetreNm(state.WavenumberCm));
        state.EnergyEv = RoundTo6Decimals(WavenumberToEv(state.WavenumberCm));
        if (transition) {
            state.Multiplicity = multiplicityOfLabel(w[labelAt]);
        } else if (w[fAt] == "spin") {
            const std::size_t mult = text.find("(mult=");
            if (mult != std::string_view::npos)
                state.Multiplicity = leadingNumber(text.substr(mult + 6));
        }
        if (w[fAt] != "spin") state.OscStrength = number(w[fAt], "oscillator strength", line, text);
        return state;
    }

    void endTable() {
        tablePart_ = TablePart::None;
        result_.TableTitleLine = titleLine_;
        result_.TableStartLine = rows_.empty() ? 0 : rows_.front().Line;
        result_.TableEndLine = rows_.empty() ? 0 : rows_.back().Line;
        // The reference's name, such as "UHF" or "UKS", marks an unrestricted run; any beta
        // orbital in a contribution below also does.
        result_.Unrestricted = reference_.starts_with("U");
        result_.States = std::move(rows_);
        rows_.clear();
        for (OrcaState& state : result_.States) attachBlock(state);
        for (const OrcaState& state : result_.States)
            for (const OrcaContribution& c : state.Contributions)
                if (c.FromSpin == 'b' || c.ToSpin == 'b') result_.Unrestricted = true;
        // Blocks left unused are dropped, so the next table matches only blocks printed after this
        // one.
        blocks_.clear();
    }

    // The first unused block of the same wavenumber, preferring one of the same multiplicity so
    // that a singlet and a triplet of equal energy each find their own.
    void attachBlock(OrcaState& state) {
        // Example: a singlet and a triplet both at 25239.3 cm-1 and a state of multiplicity 3. The
        // singlet block is kept only as a fallback, and the triplet block is taken. Multiplicity 0
        // on either side matches anything.
        Block* chosen = nullptr;
        for (Block& b : blocks_) {
            if (b.Used || std::fabs(b.WavenumberCm - state.WavenumberCm) > kSameStateCm) continue;
            const bool sameKind = state.Multiplicity == 0 || b.Multiplicity == 0 ||
                                  b.Multiplicity == state.Multiplicity;
            if (sameKind) {
                chosen = &b;
                break;
            }
            if (!chosen) chosen = &b;
        }
        if (!chosen) return;
        chosen->Used = true;
        state.BlockLine = chosen->Line;
        // Numbered rows that print no multiplicity take it from their block.
        if (state.Multiplicity == 0) state.Multiplicity = chosen->Multiplicity;
        state.Contributions = std::move(chosen->Contributions);
    }

    void readOtherLine(std::string_view text, long line) {
        if ((text.starts_with("TD-DFT") || text.starts_with("CIS")) &&
            text.find("EXCITED STATES") != std::string_view::npos) {
            // A section title starts block reading; TRIPLETS sets 3, SINGLETS 1, and any other
            // title 0.
            inBlocks_ = true;
            block_ = nullptr;
            sectionMultiplicity_ = text.find("TRIPLETS") != std::string_view::npos   ? 3
                                   : text.find("SINGLETS") != std::string_view::npos ? 1
                                                                                     : 0;
        } else if ((text.starts_with("Hartree-Fock type") &&
                    text.find("HFTyp") != std::string_view::npos) ||
                   text.starts_with("Reference state")) {
            const std::vector<std::string_view> w = words(text);
            // The reference is the last word of its line.
            reference_ = std::string(w.back());
        } else if (!inBlocks_) {
            return;
        } else if (text.starts_with("STATE ") && text.find("cm**-1") != std::string_view::npos) {
            startBlock(text, line);
        } else if (text.empty()) {
            block_ = nullptr;
        } else if (block_) {
            readContribution(text, line);
        }
    }

    // "STATE  1:  E=   0.196682 au      5.352 eV    43166.7 cm**-1 <S**2> =   0.000000", in
    // ORCA 6 followed by "Sym: Bu Mult 1".
    void startBlock(std::string_view text, long line) {
        // Example "STATE 1: E= 0.196682 au 5.352 eV 43166.7 cm**-1 ...": the word before "cm**-1"
        // gives 43166.7. A "Mult n" pair overrides the section's multiplicity.
        const std::vector<std::string_view> w = words(text);
        Block b;
        b.Line = line;
        b.Multiplicity = sectionMultiplicity_;
        for (std::size_t i = 1; i < w.size(); ++i) {
            if (w[i] == "cm**-1") b.WavenumberCm = number(w[i - 1], "wavenumber", line, text);
            if (w[i - 1] == "Mult") b.Multiplicity = leadingNumber(w[i]);
        }
        blocks_.push_back(std::move(b));
        // block_ is reset to the newest element after each push, since growing blocks_ can move
        // earlier blocks.
        block_ = &blocks_.back();
    }

    // "33a ->  35a  :     0.563022 (c=  0.75034767)"; older versions stop after the weight.
    // Lines of another shape inside a block ("Symmetry: Bu") are passed over.
    void readContribution(std::string_view text, long line) {
        // Example "33a -> 35a : 0.563022 (c= 0.75034767)": orbitals 33a and 35a, weight 0.563022
        // from the words before "(", and coefficient 0.75034767 from after "c=" up to ")".
        const std::size_t colon = text.find(':');
        if (colon == std::string_view::npos) return;
        const std::string_view pair = text.substr(0, colon);
        std::size_t arrow = pair.find("->");
        if (arrow == std::string_view::npos) arrow = pair.find("<-");
        if (arrow == std::string_view::npos) return;
        const std::optional<Orbital> from = orbitalOf(Trim(pair.substr(0, arrow)));
        const std::optional<Orbital> to = orbitalOf(Trim(pair.substr(arrow + 2)));
        // A line whose two sides are not number-plus-spin tokens is not an orbital pair and is
        // passed over.
        if (!from || !to) return;

        OrcaContribution c;
        c.FromOrbital = from->Number;
        c.FromSpin = from->Spin;
        c.ToOrbital = to->Number;
        c.ToSpin = to->Spin;
        c.Arrow = std::string(pair.substr(arrow, 2));
        c.Line = line;
        const std::string_view rest = text.substr(colon + 1);
        const std::size_t open = rest.find('(');
        const std::vector<std::string_view> weight = words(rest.substr(0, open));
        // Anything other than exactly one word before "(" is an error, not a skipped line.
        if (weight.size() != 1)
            throw Error(where(line, text) + "the weight of this orbital pair is missing");
        c.Weight = number(weight.front(), "weight", line, text);
        const std::size_t coefficient = rest.find("c=");
        if (coefficient == std::string_view::npos) {
            // Without c= the coefficient is sqrt(|weight|), for example 0.563022 gives about
            // 0.7503, always without sign.
            c.Coefficient = std::sqrt(std::fabs(c.Weight));
            c.CoefficientPrinted = false;
            result_.CoefficientsFromWeights = true;
        } else {
            std::string_view value = rest.substr(coefficient + 2);
            value = value.substr(0, value.find(')'));
            c.Coefficient = number(Trim(value), "coefficient", line, text);
        }
        block_->Contributions.push_back(std::move(c));
    }

    void addMessages() {
        std::vector<std::string>& m = result_.Messages;
        m.push_back("The starting line of excitations detected! Starting from Line #" +
                    std::to_string(result_.TableStartLine));
        m.push_back("The ending line of excitations detected! Ending at Line #" +
                    std::to_string(result_.TableEndLine));
        if (result_.TableCount > 1)
            m.push_back("This output holds " + std::to_string(result_.TableCount) +
                        " absorption spectra; only the last one, from line " +
                        std::to_string(result_.TableTitleLine) + ", is used.");
        std::string unmatched;
        for (std::size_t i = 0; i < result_.States.size(); ++i)
            if (result_.States[i].BlockLine == 0)
                unmatched += (unmatched.empty() ? "" : ", ") + std::to_string(i + 1);
        if (!unmatched.empty())
            m.push_back(
                "No \"STATE\" block before the absorption spectrum has the wavenumber of "
                "state(s) " +
                unmatched + "; they have no orbital contributions.");
        // Blocks still held here were printed after the last table ended.
        if (!blocks_.empty())
            m.push_back("The excited states printed from line " +
                        std::to_string(blocks_.front().Line) +
                        " on have no absorption spectrum of their own (the run seems to have "
                        "stopped); the states of the last complete spectrum are used.");
        if (result_.CoefficientsFromWeights)
            m.push_back(
                "Some orbital pairs of this output carry no CI coefficient (c=); their "
                "coefficient is taken as the square root of their weight, without sign.");
    }

    std::string name_;
    OrcaOutput result_;
    TablePart tablePart_ = TablePart::None;
    long titleLine_ = 0;
    // Rows of the table being read, which become result_.States only when the table ends.
    std::vector<OrcaState> rows_;
    // STATE blocks read since the last table ended.
    std::vector<Block> blocks_;
    Block* block_ = nullptr;  // the block whose contributions are being read
    bool inBlocks_ = false;
    int sectionMultiplicity_ = 0;
    std::string reference_;
    OrcaCdTables cd_;
};

}  // namespace

// The last line number read is passed to finish for its truncation message.
OrcaOutput ReadOrcaOutput(LineReader& reader) {
    OrcaParser parser(reader.path());
    // What a settled parser reads: a table title (absorption or CD), the title of a section of
    // STATE blocks, the reference and a STATE line.
    const MarkerSet markers{"ABSORPTION SPECTRUM", "CD SPECTRUM", "EXCITED STATES", "HFTyp",
                            "Reference state",     "cm**-1"};
    std::string_view line;
    while (parser.settled() ? reader.nextWith(line, markers) : reader.next(line))
        parser.read(line, reader.lineNumber());
    return parser.finish(reader.lineNumber());
}

OrcaOutput ReadOrcaOutput(const std::string& path) {
    LineReader reader(path);
    return ReadOrcaOutput(reader);
}

OrcaOutput ReadOrcaOutputBytes(std::string_view bytes, const std::string& name) {
    LineReader reader(name, bytes);
    return ReadOrcaOutput(reader);
}

std::string OrcaOrbitalToken(int orbital, char spin, bool unrestricted) {
    std::string token = std::to_string(orbital);
    // An unrestricted output gets "B" for spin 'b' and "A" for any other spin letter, so 33 with
    // 'b' gives "33B"; restricted outputs give just "33".
    if (unrestricted) token += spin == 'b' ? 'B' : 'A';
    return token;
}

int OrcaHomo(const OrcaOutput& output) {
    // The largest source orbital number over all contributions; 0 when there are none.
    int homo = 0;
    for (const OrcaState& state : output.States)
        for (const OrcaContribution& c : state.Contributions)
            if (c.FromOrbital > homo) homo = c.FromOrbital;
    return homo;
}

}  // namespace quelvant
