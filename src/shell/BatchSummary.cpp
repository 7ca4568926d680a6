/*
 * Builds the screening summary's CSV records and writes them out. SummaryLineOf reads a loaded
 * session's excitation table, ESI block and wavelength spectrum into one field per column of
 * kColumns. FailedSummaryLine fills the same columns for a failed input, and Record escapes and
 * joins either set. SummaryWriter puts the header first when it is constructed, then takes records
 * through add in the order given; a file target is only put in place by finish.
 */
#include "shell/BatchSummary.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <ostream>
#include <vector>

#include "common/AtomicFile.h"
#include "common/NumberText.h"
#include "export/CsvCells.h"
#include "input/OutputReaders.h"
#include "shell/Session.h"
#include "spectrum/MolarAbsorptivity.h"
#include "spectrum/SpectrumModel.h"

namespace quelvant {

namespace {

// The column of an excitation-block state row that holds the label, "Singlet-A".
constexpr std::size_t kMultiplicityColumn = 3;

// The column order every record follows: SummaryLineOf and FailedSummaryLine each produce exactly
// these 15 fields, the last being "ok" or the failure message.
constexpr std::array<const char*, 15> kColumns{
    "file",         "program",     "states",        "s1_nm",        "s1_ev",
    "s1_f",         "t1_nm",       "t1_ev",         "delta_est_ev", "brightest_state",
    "brightest_nm", "brightest_f", "lambda_max_nm", "epsilon_max",  "status"};

std::string NumberText(double value) {
    return ShortestText(value);
}

// Each field goes through CsvField before joining, so a comma or quote inside a file name or
// message cannot shift the columns; the record ends with its own line break.
std::string Record(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        line += CsvField(fields[i]);
    }
    line += '\n';
    return line;
}

// The multiplicity word of a state's label in the excitation block ("Singlet" of "Singlet-A",
// "Triplet" of ORCA's spin-forbidden rows); empty when the block gives none.
std::string multiplicityOf(const EsiRecords& esi, int state) {
    if (!esi.MatchesTable) return {};
    const std::optional<BlockRowView> row = StateRowOf(esi, state);
    if (!row || row->Cells[0] != "Excited") return {};
    const std::string_view label = row->Cells[kMultiplicityColumn];
    // A label with no '-' makes find return npos, and then the whole label is taken as the
    // multiplicity.
    return std::string(label.substr(0, label.find('-')));
}

// The lowest state of a multiplicity, by energy; 0 when there is none. Without a multiplicity
// in any label (a wavelength/f table, an old log) every state counts as a singlet, and S1 is
// state 1.
int lowestOf(const Session& session, const std::string& multiplicity) {
    const ExcitationTable& table = session.Table;
    // This first pass only asks whether any state carries a Singlet or Triplet label, and it stops
    // at the first one found.
    bool labelled = false;
    for (int s = 1; s <= table.StateCount && !labelled; ++s)
        labelled = multiplicityOf(session.Esi, s) == "Singlet" ||
                   multiplicityOf(session.Esi, s) == "Triplet";
    // With no labels, S1 is state 1 when there are states, and there is never a T1.
    if (!labelled) return multiplicity == "Singlet" && table.StateCount > 0 ? 1 : 0;
    int lowest = 0;
    // States are numbered from 1. Only a strictly lower energy replaces the current choice, so
    // among equal energies the lower-numbered state stays.
    for (int s = 1; s <= table.StateCount; ++s)
        if (multiplicityOf(session.Esi, s) == multiplicity &&
            (lowest == 0 || table.EnergyEv[s] < table.EnergyEv[lowest]))
            lowest = s;
    return lowest;
}

}  // namespace

std::string SummaryHeader() {
    return Record(std::vector<std::string>(kColumns.begin(), kColumns.end()));
}

std::string SummaryProgram(const std::string& path, bool table) {
    if (table) return std::string();
    // Any std::exception from reading the file gives an empty program, so the record can still be
    // written.
    try {
        return std::string(OutputProgramOf(path));
    } catch (const std::exception&) {
        return std::string();
    }
}

std::string SummaryLineOf(const std::string& file, const std::string& program,
                          const Session& session) {
    const ExcitationTable& table = session.Table;
    std::vector<std::string> fields{file, program, std::to_string(table.StateCount)};
    const int s1 = lowestOf(session, "Singlet");
    if (s1 > 0)
        fields.insert(fields.end(),
                      {NumberText(table.WavelengthNm[s1]), NumberText(table.EnergyEv[s1]),
                       NumberText(table.OscStrength[s1])});
    else
        fields.insert(fields.end(), 3, std::string());
    const int t1 = lowestOf(session, "Triplet");
    // With T1 but no S1, the three columns hold T1's wavelength and energy and an empty
    // difference. Example: S1 at 3.1 eV and T1 at 2.6 eV give 0.5.
    if (t1 > 0) {
        fields.insert(fields.end(),
                      {NumberText(table.WavelengthNm[t1]), NumberText(table.EnergyEv[t1])});
        // Rounded at 1e-9 eV so that the difference of two printed energies reads as printed
        // (2.0493, not 2.049299999999999).
        fields.push_back(
            s1 > 0 ? NumberText(std::round((table.EnergyEv[s1] - table.EnergyEv[t1]) * 1e9) / 1e9)
                   : std::string());
    } else {
        fields.insert(fields.end(), 3, std::string());
    }
    if (table.StateCount > 0) {
        // Only a strictly greater strength replaces the current choice, so among equal oscillator
        // strengths the lowest-numbered state wins; with one state it is state 1.
        int brightest = 1;
        for (int s = 2; s <= table.StateCount; ++s)
            if (table.OscStrength[s] > table.OscStrength[brightest]) brightest = s;
        fields.insert(fields.end(),
                      {std::to_string(brightest), NumberText(table.WavelengthNm[brightest]),
                       NumberText(table.OscStrength[brightest])});
    } else {
        fields.insert(fields.end(), 3, std::string());
    }

    const WavelengthSpectrum& nm = session.Nm;
    // The count is capped by the vector's size, so a point count larger than the stored samples
    // never indexes past them.
    const int n = std::min(nm.NmPointCount, static_cast<int>(nm.SpectrumNm.size()));
    int peak = 0;
    for (int j = 1; j < n; ++j)
        if (nm.SpectrumNm[j] > nm.SpectrumNm[peak]) peak = j;
    // A spectrum that is nowhere above 0 in the range (no bright state there) has no peak.
    if (n > 1 && nm.SpectrumNm[peak] > 0) {
        // GridWavelength turns the peak's sample index back into its wavelength on the n-point
        // grid from NmLow to NmHigh, and MolarAbsorptivity converts that sample's value.
        fields.push_back(NumberText(GridWavelength(nm.NmLow, nm.NmHigh, peak, n)));
        fields.push_back(NumberText(MolarAbsorptivity(nm.SpectrumNm[peak])));
    } else {
        fields.insert(fields.end(), 2, std::string());
    }
    fields.emplace_back("ok");
    return Record(fields);
}

std::string FailedSummaryLine(const std::string& file, const std::string& program,
                              const std::string& message) {
    std::vector<std::string> fields{file, program};
    // The 15 columns minus file, program and status leave 12 empty fields, so the message lands in
    // the status column.
    fields.insert(fields.end(), kColumns.size() - 3, std::string());
    fields.push_back(message);
    return Record(fields);
}

SummaryWriter::SummaryWriter(const std::string& target, std::ostream& standardOutput)
    : out_(standardOutput) {
    // With "-" no file is made and add writes to the stream. The header is added here, so a
    // summary of no inputs still has its header line.
    if (target != "-") file_ = std::make_unique<AtomicFile>(target);
    add(SummaryHeader());
}

// Defined here, where AtomicFile is a complete type, because deleting the unique_ptr member
// requires it.
SummaryWriter::~SummaryWriter() = default;

void SummaryWriter::add(const std::string& line) {
    // Each standard-output record is flushed at once, so it appears as soon as its input is done.
    if (file_)
        file_->write(line);
    else
        out_ << line << std::flush;
}

void SummaryWriter::finish() {
    // Standard output needs no commit; a file target is not replaced if finish is never reached.
    if (file_) file_->commit();
}

}  // namespace quelvant
