/*
 * Reads the excited states of a Psi4 TDSCF output in one forward pass, line by line. Psi4Parser
 * tracks the electron counts and the reference type, and it remembers where the last
 * orbital-energy listing began. At each TDSCF summary table it rereads that listing, so that
 * labels such as 3a1 can become absolute orbital numbers. The table's rows become states, and the
 * "Excited State" blocks that follow add orbital pairs to those states by number. A later table
 * replaces the states of an earlier one, and finish turns what was kept into ProgramStates with
 * notes.
 */
#include "input/Psi4OutputReader.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/Error.h"
#include "common/ErrorContext.h"
#include "common/TextScan.h"
#include "input/BlockRowMaking.h"
#include "input/CitedLine.h"
#include "input/LineSplitter.h"

namespace quelvant {

namespace {

// kTableColumns finds a TDSCF summary heading, and kLengthColumn then tells whether that heading
// has the oscillator strengths.
constexpr std::string_view kTableColumns = "Sym: GS->ES (Trans)";
constexpr std::string_view kLengthColumn = "au (length)";
constexpr std::string_view kStateHeading = "Excited State";

// Only ASCII capitals are folded, so "1A1" and "1a1" compare equal.
std::string lowered(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return result;
}

// An empty word is refused, so an empty multiplicity after "(" does not count as a number.
bool isWhole(std::string_view word) {
    return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

// The orbital labels ("3a1") in the order of Psi4's orbital energies: the occupied orbitals by
// energy, then the virtual ones by energy, so that a label's place is its absolute number. A
// restricted reference lists one set for both spins.
struct OrbitalListing {
    std::vector<std::string> Alpha;
    std::vector<std::string> Beta;
    bool Unrestricted = false;
};

constexpr std::string_view kOrbitalsTitle = "Orbital Energies [Eh]";

class OrbitalListingReader {
  public:
    // Whether the listing's lines are being read.
    bool inside() const { return inside_; }
    // Whether the line belongs to the listing that starts at "Orbital Energies [Eh]". The labels
    // go into `listing` when one is given; without one only where the listing ends is followed
    // (a long job prints it at every step, and only the last before a table counts).
    bool read(std::string_view trimmed, OrbitalListing* listing) {
        // A new title resets the labels, so each listing that is read replaces the one before it.
        if (trimmed == kOrbitalsTitle) {
            if (listing) *listing = {};
            section_ = Section::None;
            inside_ = true;
            return true;
        }
        if (!inside_) return false;
        // Blank lines and dashed rules keep the listing open and leave the section unchanged.
        if (trimmed.empty() || trimmed.starts_with("---")) return true;
        if (trimmed.ends_with(':')) {
            section_ = sectionOf(trimmed);
            if (listing && (section_ == Section::OpenShellAlpha || section_ == Section::Beta))
                listing->Unrestricted = true;
            // A colon line that names no known section ends the listing.
            inside_ = section_ != Section::None;
            return inside_;
        }
        // "1A1   -20.513263     2A1    -1.258737     1B2    -0.594285"
        const LineWords words(trimmed);
        // A data line must hold label and energy pairs, with each label starting with a digit.
        // "1A1 -20.513263 2A1 -1.258737" passes; an odd word count or a label such as "Total" ends
        // the listing.
        bool pairs = section_ != Section::None && words.size() % 2 == 0;
        for (std::size_t i = 0; pairs && i < words.size(); i += 2)
            pairs = words[i][0] >= '0' && words[i][0] <= '9';
        inside_ = pairs;
        if (!listing) return inside_;
        // Beta sections fill Beta, and every other section fills Alpha, so a label's place follows
        // the printed order within its spin.
        std::vector<std::string>& labels =
            section_ == Section::Beta ? listing->Beta : listing->Alpha;
        // When pairs is false this loop adds nothing, so the line that ends the listing leaves no
        // labels.
        for (std::size_t i = 0; pairs && i < words.size(); i += 2)
            labels.push_back(lowered(words[i]));
        return inside_;
    }

  private:
    enum class Section { None, Alpha, OpenShellAlpha, Beta };

    static Section sectionOf(std::string_view title) {
        // These restricted titles map to Alpha, which leaves Unrestricted false.
        if (title == "Doubly Occupied:" || title == "Singly Occupied:" || title == "Virtual:")
            return Section::Alpha;
        if (title == "Alpha Occupied:" || title == "Alpha Virtual:") return Section::OpenShellAlpha;
        if (title == "Beta Occupied:" || title == "Beta Virtual:") return Section::Beta;
        return Section::None;
    }

    Section section_ = Section::None;
    bool inside_ = false;
};

class Psi4Parser {
  public:
    explicit Psi4Parser(LineReader& reader) : reader_(reader), path_(reader.path()) {}

    // The line the reader returned last.
    void read(std::string_view line) {
        const std::string_view text = Trim(line);
        // This records the title line's own offset with the number of the line before it. A later
        // seek therefore reads the title again as the next line, under its correct number.
        if (text == kOrbitalsTitle) listingAt_ = {reader_.lineOffset(), reader_.lineNumber() - 1};
        // Lines of the listing are consumed here without keeping their labels. The labels are read
        // again only when a table needs them.
        if (orbitals_.read(text, nullptr)) return;
        const CitedLine cited(reader_, line);
        // The column heading is tested before the table state, so a new table starts even while
        // rows of an earlier one are being read.
        if (text.find(kTableColumns) != std::string_view::npos) {
            startTable(cited, text);
            return;
        }
        // Settings are read on every line outside the listing, so counts and a reference printed
        // anywhere before a table apply to that table.
        readSetting(text);
        if (table_ == Table::Columns) {
            // Only header lines come between the column heading and the dashed rule, and the rows
            // start after the rule.
            if (text.starts_with("----")) table_ = Table::Rows;
            return;
        }
        if (table_ == Table::Rows) {
            // A row starts with its state number, and the first line that does not ends the rows.
            if (!text.empty() && text[0] >= '0' && text[0] <= '9') return readRow(cited, text);
            table_ = Table::None;
        }
        // Before any table with oscillator strengths has been seen, "Excited State" blocks are
        // ignored, because there are no states to attach pairs to.
        if (tables_ == 0) return;
        // Requiring "):" keeps other lines that begin with "Excited State" from opening a block.
        if (text.starts_with(kStateHeading) && text.find("):") != std::string_view::npos)
            return startPairs(cited, text);
        if (current_ < 0) return;
        // A blank line closes the block, and lines without an arrow inside it are passed over.
        if (text.empty()) {
            current_ = -1;
        } else if (text == "Alpha orbitals:" || text == "Beta orbitals:") {
            // Every later pair in this block belongs to the beta spin until an "Alpha orbitals:"
            // line appears.
            betaSection_ = text[0] == 'B';
        } else if (text.find("->") != std::string_view::npos ||
                   text.find("<-") != std::string_view::npos) {
            readPair(cited, text);
        }
    }

    // Whether only a line holding one of kSettledMarkers can count next: outside the orbital
    // energies, a table and a state's contributions.
    bool settled() const { return !orbitals_.inside() && table_ == Table::None && current_ < 0; }

    ProgramStates finish() {
        ProgramStates result;
        // A file that has only tables from before 1.4 is refused with that table's line, instead
        // of the general no-table message.
        if (tables_ == 0 && !oldTable_.empty())
            throw Error(LineContext(path_, oldTableLine_, oldTable_) +
                        "this TDSCF table of a Psi4 older than 1.4 gives no oscillator strengths");
        // result is still empty here, so RequireStates always throws with the no-table message.
        if (tables_ == 0)
            RequireStates(result, path_, "no TDSCF table (\"Sym: GS->ES (Trans)\") was found");
        if (states_.empty())
            throw Error(LineContext(path_, tableLine_, tableText_) +
                        "the TDSCF table lists no states: the output stops before them");
        result.States = std::move(states_);
        // For an unrestricted table this is alpha minus beta electrons, taken when the table
        // started: Nalpha 5 and Nbeta 4 give 1. A restricted table keeps 0.
        if (atTable_.Unrestricted) result.AlphaExcess = atTable_.Alpha - atTable_.Beta;
        if (tables_ > 1)
            result.Notes.push_back("This output holds " + std::to_string(tables_) +
                                   " TDSCF tables; only the last one, from line " +
                                   std::to_string(tableLine_) + ", is used.");
        if (keptText_)
            result.Notes.push_back(
                "Some orbitals are not among the orbital energies Psi4 printed before its excited "
                "states: they keep Psi4's numbering within their irrep, as 3a1.");
        NoteMissingContributions(result, "Psi4");
        return result;
    }

  private:
    enum class Table { None, Columns, Rows };

    // What the output says before a table that the table's states need.
    struct Reference {
        int Alpha = 0;
        int Beta = 0;
        bool Unrestricted = false;
        OrbitalListing Orbitals;
    };

    // "Nalpha = 5", "Nbeta = 4", the SCF banner's "UHF Reference" and TDSCF's "Reference : UHF".
    void readSetting(std::string_view text) {
        // A count is taken only from three words of the form "name = digits". A reference is set
        // by its leading U, either from a two-word line that ends in "Reference" ("UHF Reference")
        // or from the word after "Reference :".
        std::array<std::string_view, 3> w;
        const std::size_t count = WordsOf(text, w);
        if (count == 3 && w[1] == "=" && (w[0] == "Nalpha" || w[0] == "Nbeta") && isWhole(w[2]))
            (w[0] == "Nalpha" ? alphaCount_ : betaCount_) = LeadingWhole(w[2]);
        else if (count == 2 && w[1] == "Reference")
            unrestricted_ = w[0].starts_with('U');
        else if (count == 3 && w[0] == "Reference" && w[1] == ":")
            unrestricted_ = w[2].starts_with('U');
    }

    // The labels of the last orbital listing, read again from its title; the reader then goes on
    // where it was.
    OrbitalListing lastListing() {
        OrbitalListing listing;
        if (!listingAt_) return listing;
        // The reader's position and line count are saved before jumping back and restored
        // afterwards, so the forward pass resumes on the line after the table heading.
        const std::uint64_t offset = reader_.nextOffset();
        const long number = reader_.lineNumber();
        reader_.seek(listingAt_->first, listingAt_->second);
        OrbitalListingReader orbitals;
        std::string_view line;
        // Reading stops at the first line that the listing reader does not claim, or at end of
        // file.
        while (reader_.next(line) && orbitals.read(Trim(line), &listing)) {
        }
        reader_.seek(offset, number);
        return listing;
    }

    void startTable(const CitedLine& cited, std::string_view text) {
        // A table without the length-gauge column is only remembered, so that finish can name it
        // if no newer table turns up.
        if (text.find(kLengthColumn) == std::string_view::npos) {
            // The summary of versions before 1.4: energies only.
            oldTable_ = std::string(text);
            oldTableLine_ = cited.lineNumber();
            return;
        }
        ++tables_;
        tableLine_ = cited.lineNumber();
        tableText_ = std::string(text);
        table_ = Table::Columns;
        // States from an earlier table are dropped, so only the last table's states and pairs
        // survive.
        states_.clear();
        current_ = -1;
        OrbitalListing listing = lastListing();
        // Either the reference setting or beta sections in the listing make the table
        // unrestricted.
        const bool unrestricted = unrestricted_ || listing.Unrestricted;
        // The counts, the reference and the labels are fixed here, and later settings affect only
        // a later table.
        atTable_ = {alphaCount_, betaCount_, unrestricted, std::move(listing)};
    }

    // "1      A1->B2 (1 B2)      0.65353   17.78355   -75.02710   0.0358   0.0156   0.0000 ..."
    void readRow(const CitedLine& cited, std::string_view text) {
        const std::vector<std::string_view> w = WordsOf(text);
        // close finds the word that ends the parenthesis starting at w[2]. In "1 A1->B2 (1 B2)
        // 0.65353 17.78355 -75.02710 0.0358" close is 3, so the eV value is w[5] and the
        // length-gauge strength is w[7].
        std::size_t close = 2;
        while (close < w.size() && !w[close].ends_with(')')) ++close;
        const std::size_t arrow = w.size() > 1 ? w[1].find("->") : std::string_view::npos;
        if (arrow == std::string_view::npos || w.size() < 4 || !w[2].starts_with('(') ||
            close + 5 > w.size())
            cited.fail(
                "a row of the TDSCF table gives the state, its symmetry as \"A1->B2 (1 B2)\", the "
                "excitation energy in au and eV, the total energy and the oscillator strengths");
        ProgramState state;
        state.EnergyEv = cited.positive(w[close + 2], "excitation energy", "eV", kMaxExcitationEv);
        state.OscStrength = cited.number(w[close + 4], "oscillator strength");
        // The irrep is the text after the arrow, "B2" in the example, and it may be empty.
        const std::string irrep(w[1].substr(arrow + 2));
        // An unrestricted row keeps the irrep alone. A restricted row reads the multiplicity after
        // "(", so "(1" gives MultiplicityName(1) followed by "-B2".
        if (atTable_.Unrestricted) {
            state.Kind = irrep;
        } else {
            const std::string_view multiplicity = w[2].substr(1);
            if (!isWhole(multiplicity))
                cited.fail("the multiplicity " + std::string(multiplicity) + " is not a number");
            state.Kind =
                MultiplicityName(LeadingWhole(multiplicity)) + (irrep.empty() ? "" : "-" + irrep);
        }
        state.Line = cited.lineNumber();
        state.Text = std::string(text);
        states_.push_back(std::move(state));
    }

    // "Excited State    1 (1 B2):   0.65353 au   69.72 nm f = 0.0358"
    void startPairs(const CitedLine& cited, std::string_view text) {
        const std::vector<std::string_view> w = WordsOf(text);
        if (w.size() < 3) cited.fail("the heading names no state");
        // The heading's number picks the table row, so state 1 is states_[0]. A number outside the
        // table's rows is an error rather than a new state.
        const int n = cited.whole(w[2], "state number");
        if (n < 1 || n > static_cast<int>(states_.size()))
            cited.fail("the TDSCF table above lists no state " + std::string(w[2]));
        current_ = n - 1;
        // Each block starts on alpha until a "Beta orbitals:" line appears.
        betaSection_ = false;
    }

    // "3a1  ->   2b2     0.871549 (75.960%)", "5a (a) <-  12a (a)   -0.10 ( 1.0%)", "5 ->  6  0.99"
    void readPair(const CitedLine& cited, std::string_view text) {
        std::size_t at = text.find("->");
        // The pair is a de-excitation only when "->" is absent.
        const bool deExcitation = at == std::string_view::npos;
        if (deExcitation) at = text.find("<-");
        const std::vector<std::string_view> from = WordsOf(text.substr(0, at));
        const std::vector<std::string_view> to = WordsOf(text.substr(at + 2));
        // A "(a)" or "(b)" after the target orbital moves the coefficient one word to the right.
        // In "5a (a) <- 12a (a) -0.10 ( 1.0%)" the coefficient is to[2], and in "3a1 -> 2b2
        // 0.871549 (75.960%)" it is to[1].
        const bool spinned = to.size() > 1 && (to[1] == "(a)" || to[1] == "(b)");
        const std::size_t coefficient = spinned ? 2 : 1;
        if (from.empty() || from.size() > 2 || to.size() <= coefficient)
            cited.fail(
                "a contribution gives two orbitals and the coefficient, as in "
                "\"3a1  ->   2b2     0.871549 (75.960%)\"");
        // The spin is beta under a "Beta orbitals:" section or when "(b)" follows the target, and
        // the same spin is given to both orbitals.
        const bool beta = betaSection_ || (spinned && to[1] == "(b)");
        ProgramContribution pair;
        pair.From = orbitalOf(cited, from[0], beta);
        pair.To = orbitalOf(cited, to[0], beta);
        pair.DeExcitation = deExcitation;
        pair.Coefficient = cited.number(to[coefficient], "coefficient");
        pair.Line = cited.lineNumber();
        pair.Text = std::string(text);
        // current_ indexes a row that startPairs checked, and a new table resets it to -1, so here
        // it always points into states_.
        states_[static_cast<std::size_t>(current_)].Contributions.push_back(std::move(pair));
    }

    // "3a1" as its absolute number through the orbital energies; "5" (one irrep) as it stands.
    ProgramOrbital orbitalOf(const CitedLine& cited, std::string_view token, bool beta) {
        // irrep is where the label's letters begin: 0 means the token has no leading digits, and
        // npos means it is all digits.
        const std::size_t irrep = token.find_first_not_of("0123456789");
        if (irrep == 0) cited.fail("the orbital " + std::string(token) + " is not of the form 3a1");
        const int number = cited.whole(token.substr(0, irrep), "orbital number");
        const bool unrestricted = atTable_.Unrestricted;
        const char spin = unrestricted ? (beta ? 'B' : 'A') : 0;
        // An all-digit token is taken as an absolute number as it stands and skips the listing.
        if (irrep == std::string_view::npos) return AbsoluteOrbital(number, spin);
        const OrbitalListing& listing = atTable_.Orbitals;
        // Beta labels are searched only when the listing has beta sections; otherwise the one list
        // serves both spins.
        const std::vector<std::string>& labels =
            beta && listing.Unrestricted ? listing.Beta : listing.Alpha;
        const auto found = std::find(labels.begin(), labels.end(), lowered(token));
        if (found != labels.end())
            return AbsoluteOrbital(static_cast<int>(found - labels.begin()) + 1, spin);
        keptText_ = true;
        // An unlisted label keeps its text, with the spin in parentheses when unrestricted, and
        // gets no number; finish then adds a note about it.
        return {std::string(token) + (unrestricted ? (beta ? "(b)" : "(a)") : ""), std::nullopt};
    }

    LineReader& reader_;
    std::string path_;
    OrbitalListingReader orbitals_;
    // The offset of the last orbital listing's title and the number of the line before it.
    std::optional<std::pair<std::uint64_t, long>> listingAt_;
    int alphaCount_ = 0;
    int betaCount_ = 0;
    bool unrestricted_ = false;
    Reference atTable_;

    Table table_ = Table::None;
    int tables_ = 0;
    long tableLine_ = 0;
    std::string tableText_;
    std::string oldTable_;
    long oldTableLine_ = 0;
    std::vector<ProgramState> states_;
    int current_ = -1;          // the state whose contributions follow, 0-based
    bool betaSection_ = false;  // under "Beta orbitals:"
    // This is set once any orbital label was not found in the listing, and finish reads it.
    bool keptText_ = false;
};

}  // namespace

bool IsPsi4Banner(std::string_view line) {
    // The four bytes before the tagline must spell the name in one of the two cases, and at >= 4
    // keeps substr inside the line.
    const std::size_t at = line.find(": An Open-Source Ab Initio Electronic Structure Package");
    return at != std::string_view::npos && at >= 4 &&
           (line.substr(at - 4, 4) == "Psi4" || line.substr(at - 4, 4) == "PSI4");
}

ProgramStates ReadPsi4Output(LineReader& reader) {
    Psi4Parser parser(reader);
    // What a settled parser reads: the orbital energies' title, a table's columns, the electron
    // counts, the reference and a state's heading.
    const MarkerSet markers{"Orbital Energies", "GS->ES",       "Nalpha", "Nbeta",
                            "Reference",        "Excited State"};
    // Only while the parser is settled does the loop ask for the next line holding a marker.
    // Inside a listing, a table or a block, every line is passed to the parser.
    std::string_view line;
    while (parser.settled() ? reader.nextWith(line, markers) : reader.next(line)) parser.read(line);
    return parser.finish();
}

bool RecognisesPsi4(const OutputHeader& header) {
    // The output is recognised when any header line holds the Psi4 tagline.
    return std::ranges::any_of(header, IsPsi4Banner);
}

ExcitedStates ReadPsi4States(LineReader& reader, ReaderNotes& notes) {
    return ExcitedStatesOf(ReadPsi4Output(reader), reader.path(), notes);
}

}  // namespace quelvant
