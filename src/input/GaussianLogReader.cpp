#include "input/GaussianLogReader.h"

#include <cmath>
#include <filesystem>

#include "common/Error.h"
#include "common/ErrorContext.h"
#include "common/LineReader.h"
#include "common/NumberText.h"
#include "common/PhotonUnits.h"
#include "common/TextScan.h"
#include "input/CitedLine.h"
#include "input/GaussianRotatoryBlocks.h"
#include "input/LineSplitter.h"

namespace quelvant {

namespace {

constexpr std::string_view kStatePrefix = " Excited State ";
constexpr std::string_view kBlockStart = "Excitation energies and oscillator strengths:";
constexpr std::string_view kBlockEnd = " SavETr:  ";

// Said with a bad orbital: the listing may be of another kind (EOM-CCSD amplitude tables).
constexpr const char* kPairShape =
    "; a contribution line gives two orbitals and a coefficient, as in \"35 -> 36   0.70\"";

// The words of a state line as the table reads them.
constexpr std::size_t kStateWavelengthWord = BlockColumn::kWavelength;
constexpr std::size_t kStateOscStrengthWord = BlockColumn::kOscStrength;
constexpr std::size_t kStateEnergyWord = BlockColumn::kEnergy;
constexpr std::size_t kStateLabelWord = 3;  // "Singlet-A"
constexpr std::string_view kStateWord = "Excited";
// The shortest wavelength a state line may give (a wavenumber of 1e10 cm-1).
constexpr double kMinWavelengthNm = 1e-3;
// "f=0.0500": the number follows the two characters of its name.
constexpr std::size_t kOscStrengthPrefix = 2;

using Words = std::array<std::string_view, BlockColumn::kCount>;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "104A ->108A", "147 ->150", "35 <- 37": an orbital number, an optional spin letter, optional
// blanks, an arrow.
bool startsWithOrbitalArrow(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i == 0) return false;
    if (i < text.size() && (text[i] == 'A' || text[i] == 'B')) ++i;
    while (i < text.size() && text[i] == ' ') ++i;
    const std::string_view rest = text.substr(i);
    return rest.starts_with("->") || rest.starts_with("<-");
}

// An orbital token without its spin letter.
std::string_view withoutSpin(std::string_view token) {
    if (!token.empty() && (token.back() == 'A' || token.back() == 'B')) token.remove_suffix(1);
    return token;
}

int orbitalOf(const CitedLine& context, std::string_view token) {
    try {
        return StrToInt(withoutSpin(token));
    } catch (const Error& e) {
        context.fail(std::string("the orbital number ") + e.what() + kPairShape);
    }
}

double oscStrengthOf(const CitedLine& context, std::string_view word) {
    return context.number(
        word.size() > kOscStrengthPrefix ? word.substr(kOscStrengthPrefix) : std::string_view(),
        "oscillator strength");
}

double wavelengthOf(const CitedLine& context, std::string_view word) {
    const double nm = context.number(word, "wavelength");
    if (nm == 0) context.fail("the wavelength is 0 nm, which has no wavenumber");
    // The wavenumber 1e7 / nm and the energy from it must stay finite and their roundings in
    // range.
    if (std::fabs(nm) < kMinWavelengthNm)
        context.fail("the wavelength " + std::string(word) + " nm is shorter than " +
                     ShortestText(kMinWavelengthNm) +
                     " nm, which has no wavenumber a spectrum can hold");
    return nm;
}

std::optional<int> wholeNumber(std::string_view token) {
    try {
        return StrToInt(withoutSpin(token));
    } catch (const Error&) {
        return std::nullopt;
    }
}

// "147 ->150" comes as the words "->150" and the coefficient: the arrow gets its own column and
// the coefficient moves to the next.
void splitFusedArrow(Words& cells) {
    using namespace BlockColumn;
    const std::string_view arrow = cells[kArrow];
    if (arrow.size() <= 2) return;
    cells[kCoefficient] = cells[kSecondOrbital];
    cells[kSecondOrbital] = arrow.substr(2);
    cells[kArrow] = arrow.substr(0, 2);
}

// The orbital numbers of a pair line of the common form.
struct PlainOrbitals {
    int First = 0;
    int Second = 0;
};

// "35 -> 36   0.70123", "104A <- 108A  -0.1", trimmed: the cells of a pair line of the common form
// (two whole orbital numbers, each with an optional spin letter, an arrow standing alone, and one
// word after them), and its orbital numbers, taken without cutting the line into words. Nothing
// for any other line, which is then cut as ever; where there is something, cutting the line would
// give the same cells, and reading them the same numbers.
std::optional<PlainOrbitals> readPlainPair(std::string_view trimmed, Words& cells) {
    std::size_t i = 0;
    const auto orbital = [&](int& number) {
        const std::size_t from = i;
        number = 0;
        for (; i < trimmed.size() && isDigit(trimmed[i]); ++i)
            if (i - from < 9) number = number * 10 + (trimmed[i] - '0');
        // Nine digits at most: every such number is an int.
        if (i == from || i - from > 9) return std::string_view();
        if (i < trimmed.size() && (trimmed[i] == 'A' || trimmed[i] == 'B')) ++i;
        return trimmed.substr(from, i - from);
    };
    const auto blanks = [&] {
        const std::size_t from = i;
        while (i < trimmed.size() && trimmed[i] == ' ') ++i;
        return i > from;
    };
    PlainOrbitals numbers;
    const std::string_view first = orbital(numbers.First);
    if (first.empty() || !blanks()) return std::nullopt;
    const std::string_view arrow = trimmed.substr(i, 2);
    if (arrow != "->" && arrow != "<-") return std::nullopt;
    i += 2;
    if (!blanks()) return std::nullopt;
    const std::string_view second = orbital(numbers.Second);
    if (second.empty() || !blanks()) return std::nullopt;
    const std::string_view coefficient = trimmed.substr(i);
    if (coefficient.empty()) return std::nullopt;
    for (const char c : coefficient) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 32 || byte >= 0x80) return std::nullopt;
    }
    cells = Words{first, arrow, second, coefficient};
    return numbers;
}

// The pair of a contribution row whose cells are set.
void readPair(const CitedLine& context, BlockRowView& row) {
    using namespace BlockColumn;
    const Words& cells = row.Cells;
    row.FirstText = cells[kFirstOrbital];
    row.SecondText = cells[kSecondOrbital];
    row.FirstOrbital = orbitalOf(context, cells[kFirstOrbital]);
    row.SecondOrbital = wholeNumber(cells[kSecondOrbital]);
    row.Direction = cells[kArrow] == "<-" ? Arrow::DeExcitation : Arrow::Excitation;
    row.Coefficient = context.number(cells[kCoefficient], "CI coefficient");
}

// Whether the second blank-separated word of `text`, which starts with its first, can read
// "alpha": the piece between the first blanks holds it.
bool secondWordMayBeAlpha(std::string_view text) {
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos) return false;
    const std::size_t from = text.find_first_not_of(' ', blank);
    if (from == std::string_view::npos) return false;
    const std::size_t to = std::min(text.find(' ', from), text.size());
    return text.substr(from, to - from).find("alpha") != std::string_view::npos;
}

// "    35 alpha electrons       35 beta electrons": the alpha count less the beta count. Most
// lines that start with a number are rows of numbers, long and full of blanks: their second word
// rules them out before the whole line is searched.
std::optional<int> alphaExcessOf(std::string_view line) {
    std::size_t first = 0;
    while (first < line.size() && line[first] == ' ') ++first;
    if (first == line.size() || !isDigit(line[first]) ||
        !secondWordMayBeAlpha(line.substr(first)) ||
        line.find(" alpha electrons ") == std::string_view::npos)
        return std::nullopt;
    std::array<std::string_view, 7> words;
    if (SplitWords(Trim(line), words) != 6 || words[1] != "alpha" || words[2] != "electrons" ||
        words[4] != "beta" || words[5] != "electrons")
        return std::nullopt;
    const std::optional<int> alpha = wholeNumber(words[0]);
    const std::optional<int> beta = wholeNumber(words[3]);
    if (!alpha || !beta) return std::nullopt;
    return *alpha - *beta;
}

[[noreturn]] void changedWhileRead(const std::string& path) {
    throw Error("The file " + path + " changed while it was being read");
}

}  // namespace

bool IsStateLine(std::string_view line) {
    return line.starts_with(kStatePrefix);
}

bool IsBlockStart(std::string_view line) {
    // Cheap tests first: this runs on every line of logs of many gigabytes.
    if (line.size() < kBlockStart.size()) return false;
    std::size_t first = 0;
    while (first < line.size() && static_cast<unsigned char>(line[first]) <= 32) ++first;
    return first < line.size() && line[first] == kBlockStart.front() &&
           Trim(line.substr(first)) == kBlockStart;
}

bool IsBlockEnd(std::string_view line) {
    return line.starts_with(kBlockEnd);
}

bool IsRetainedBlockLine(std::string_view line) {
    if (IsStateLine(line) || line.starts_with("     ")) return true;
    const std::string_view trimmed = Trim(line);
    return trimmed.empty() || startsWithOrbitalArrow(trimmed);
}

bool IsPairLine(std::string_view line) {
    return !IsStateLine(line) && IsRetainedBlockLine(line) && !Trim(line).empty();
}

bool IsAmplitudeHeading(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    if (!trimmed.starts_with("I ")) return false;
    std::array<std::string_view, 6> words;
    return SplitWords(trimmed, words) == 5 && words[1] == "SymI" && words[2] == "A" &&
           words[3] == "SymA" && words[4] == "Value";
}

long LogScan::BlockEndLine() const {
    if (ListingCount > 0) return ListingEndLine > 0 ? ListingEndLine - 1 : ListingPairsEndLine;
    return LastBlockEndLine > 0 ? LastBlockEndLine - 1 : 0;
}

LogScan ScanGaussianLog(LineReader& reader) {
    LogScan scan;
    std::string_view line;
    bool inListing = false;
    bool inPairs = false;  // the lines since the listing's last state line have all been pairs
    int alphaExcess = 0;
    std::uint64_t pairsEndOffset = 0;
    GaussianRotatoryBlocks rotatory;
    // Between the lines that need reading one by one, only a line holding one of these can
    // count: a state line, a block start or end, the electron counts (before a listing), an
    // amplitude heading (in one) or a rotatory-strength title. (Not "Excit" alone: a long job
    // prints "Excitation Energies [eV] at current iteration:" many times at every step.)
    const MarkerSet outside{"Excited State", "Excitation energies", "SavETr", "alpha elec",
                            "Rotatory"};
    const MarkerSet listing{"Excited State", "Excitation energies", "SavETr", "SymI", "Rotatory"};
    const auto nextLine = [&] {
        if (inPairs || !rotatory.waitsForTitle()) return reader.next(line);
        return reader.nextWith(line, inListing ? listing : outside);
    };
    while (nextLine()) {
        rotatory.read(line, reader);
        if (inListing && scan.AmplitudeLine == 0 && IsAmplitudeHeading(line))
            scan.AmplitudeLine = reader.lineNumber();
        if (inPairs) {
            if (IsPairLine(line)) {
                scan.ListingPairsEndLine = reader.lineNumber();
                pairsEndOffset = reader.nextOffset();
                continue;
            }
            inPairs = false;
        }
        if (line.size() < kBlockEnd.size()) continue;  // shorter than every marker
        if (IsStateLine(line)) {
            ++scan.StateLines;
            if (inListing) {
                ++scan.ListingStateLines;
                scan.ListingPairsEndLine = reader.lineNumber();
                pairsEndOffset = reader.nextOffset();
                inPairs = true;
            }
        } else if (IsBlockEnd(line)) {
            // Where a listing ends: the one place that decides it.
            scan.LastBlockEndLine = reader.lineNumber();
            if (inListing) {
                scan.ListingEndLine = reader.lineNumber();
                scan.ListingEndOffset = reader.lineOffset();
                inListing = false;
            }
        } else if (IsBlockStart(line)) {
            rotatory.listingStarts();
            ++scan.ListingCount;
            scan.ListingLine = reader.lineNumber();
            scan.ListingOffset = reader.nextOffset();
            scan.ListingEndLine = 0;
            scan.ListingStateLines = 0;
            scan.ListingPairsEndLine = 0;
            scan.AmplitudeLine = 0;
            scan.AlphaExcess = alphaExcess;
            inListing = true;
        } else if (!inListing) {
            if (const auto excess = alphaExcessOf(line)) alphaExcess = *excess;
        }
    }
    scan.LineCount = reader.lineNumber();
    if (scan.ListingEndLine == 0)
        scan.ListingEndOffset = scan.ListingCount > 0 ? pairsEndOffset : reader.nextOffset();
    scan.Rotatory = rotatory.rows(reader);
    return scan;
}

LogScan ScanGaussianLog(const std::string& path) {
    LineReader reader(path);
    return ScanGaussianLog(reader);
}

std::vector<std::string> ScanMessages(const LogScan& scan) {
    std::vector<std::string> messages;
    if (scan.BlockStartLine() > 0)
        messages.push_back("The starting line of excitations detected! Starting from Line #" +
                           std::to_string(scan.BlockStartLine()));
    if (scan.BlockEndLine() > 0)
        messages.push_back("The ending line of excitations detected! Ending at Line #" +
                           std::to_string(scan.BlockEndLine()));
    if (scan.ListingCount > 1)
        messages.push_back("This log holds " + std::to_string(scan.ListingCount) +
                           " listings of excited states; only the last one, from line " +
                           std::to_string(scan.ListingLine) + ", is used.");
    return messages;
}

void RefuseAmplitudeListing(const LogScan& scan, const std::string& path) {
    if (scan.AmplitudeLine > 0)
        throw Error(LineContext(path, scan.AmplitudeLine, "I    SymI    A    SymA    Value") +
                    "the listing of excited states that starts on line " +
                    std::to_string(scan.ListingLine) +
                    " holds EOM-CCSD amplitudes, which this program does not read (it reads the "
                    "listings of TD-DFT, TDA and CIS jobs); nothing was loaded");
}

void RequireLoadableLog(const LogScan& scan, const std::string& path) {
    if (scan.StateLines == 0)
        throw Error("The file " + path +
                    " holds no excited states (no line begins with \" Excited State \"), so "
                    "nothing was loaded");
    if (scan.StateCount() == 0)
        throw Error("In the file " + path + " the last listing of excited states, from line " +
                    std::to_string(scan.ListingLine) + ", holds no states, so nothing was loaded");
    RefuseAmplitudeListing(scan, path);
}

GaussianLog ReadListing(LineReader& reader, const LogScan& scan) {
    const std::string& path = reader.path();
    const int expected = scan.StateCount();
    const bool listing = scan.ListingCount > 0;
    const long last = listing ? scan.BlockEndLine() : scan.LineCount;
    const long blockFirst = scan.BlockStartLine();
    const long blockLast = scan.BlockEndLine();

    GaussianLog log;
    log.AlphaExcess = scan.AlphaExcess;
    ExcitationTable& table = log.Table;
    table.DataFileName = path;
    ResizeExcitationTable(table, expected);
    if (blockFirst > 0) log.Block.reserveStates(static_cast<std::size_t>(expected));

    // Without a listing every state line counts, wherever it stands.
    if (listing)
        reader.seek(scan.ListingOffset, scan.ListingLine);
    else
        reader.seek(0, 0);

    Words words;
    std::string_view line;
    bool afterState = false;  // the last row kept was a state or contribution row
    while (reader.lineNumber() < last && reader.next(line)) {
        const long number = reader.lineNumber();
        const bool state = IsStateLine(line);
        const bool inBlock = blockFirst > 0 && number >= blockFirst && number <= blockLast;
        if (!state && !inBlock) continue;
        const std::string_view trimmed = Trim(line);
        // Nearly every line of a long listing is a pair of the common form.
        std::optional<PlainOrbitals> plain;
        if (!state && inBlock && afterState) plain = readPlainPair(trimmed, words);
        if (plain) {
            // A contribution row, packed as it is read.
            using namespace BlockColumn;
            const std::string_view coefficientText = words[kCoefficient];
            std::optional<double> coefficient = ShortDecimal(coefficientText);
            const bool coefficientIsText = coefficient.has_value();
            if (!coefficient)
                coefficient =
                    CitedLine(path, number, line).number(coefficientText, "CI coefficient");
            log.Block.pushPlainPair(number, words[kFirstOrbital], words[kSecondOrbital],
                                    words[kArrow] == "<-" ? Arrow::DeExcitation : Arrow::Excitation,
                                    coefficientText, *coefficient, coefficientIsText, plain->First,
                                    plain->Second);
            continue;
        }
        SplitWords(trimmed, words);
        const CitedLine context(path, number, line);

        StateRow values;
        if (state) {
            if (table.StateCount == expected) changedWhileRead(path);
            values.WavelengthNm = wavelengthOf(context, words[kStateWavelengthWord]);
            values.OscStrength = oscStrengthOf(context, words[kStateOscStrengthWord]);
            ++table.StateCount;
            table.WavelengthNm[static_cast<std::size_t>(table.StateCount)] = values.WavelengthNm;
            table.OscStrength[static_cast<std::size_t>(table.StateCount)] = values.OscStrength;
            table.StateLabel[static_cast<std::size_t>(table.StateCount)] = words[kStateLabelWord];
        }
        if (!inBlock || !IsRetainedBlockLine(line)) continue;

        // Views into the line: the row is packed before the next line is read.
        BlockRowView row;
        row.Line = number;
        row.Text = trimmed;
        row.Cells = words;
        // The grid takes any row whose first word is "Excited" for a state's row, indented or not.
        if (state || row.Cells[0] == kStateWord) {
            if (!state) {
                values.WavelengthNm = wavelengthOf(context, words[kStateWavelengthWord]);
                values.OscStrength = oscStrengthOf(context, words[kStateOscStrengthWord]);
            }
            values.EnergyEv = context.number(words[kStateEnergyWord], "excitation energy");
            row.RowKind = BlockRow::Kind::State;
            row.State = values;
            afterState = true;
        } else if (afterState && !row.Cells[0].empty()) {
            row.RowKind = BlockRow::Kind::Contribution;
            splitFusedArrow(row.Cells);
            readPair(context, row);
        } else {
            afterState = false;
        }
        log.Block.push_back(row);
    }
    if (table.StateCount != expected) changedWhileRead(path);
    AttachRotatoryStrengthsByNumber(table, scan.Rotatory);
    return log;
}

void TakeBlockValues(ExcitationTable& table, const std::vector<StateRow>& values) {
    for (std::size_t v = 1; v <= values.size(); ++v) {
        const StateRow& row = values[v - 1];
        table.WavelengthNm[v] = row.WavelengthNm;
        table.WavenumberCm[v] = static_cast<double>(ReciprocalCentimetreNm(row.WavelengthNm));
        table.OscStrength[v] = row.OscStrength;
        table.EnergyEv[v] = row.EnergyEv;
    }
}

GaussianLog ReadGaussianLog(LineReader& reader) {
    return ReadListing(reader, ScanGaussianLog(reader));
}

ExcitedStates ReadGaussianStates(LineReader& reader, ReaderNotes& notes) {
    const LogScan scan = ScanGaussianLog(reader);
    // A kind of listing this program does not read is refused before anything is said about it.
    RefuseAmplitudeListing(scan, reader.path());
    for (std::string& message : ScanMessages(scan)) notes.push_back(std::move(message));
    RequireLoadableLog(scan, reader.path());

    GaussianLog log = ReadListing(reader, scan);
    ExcitedStates states;
    DeriveFromWavelengths(log.Table);
    states.Table = std::move(log.Table);
    states.Block = std::move(log.Block);
    states.AlphaExcess = log.AlphaExcess;
    states.RedrawWithBlockValues = true;
    return states;
}

}  // namespace quelvant
