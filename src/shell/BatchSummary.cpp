#include "shell/BatchSummary.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <ostream>
#include <vector>

#include "common/AtomicFile.h"
#include "common/NumberText.h"
#include "input/OutputReaders.h"
#include "shell/Session.h"
#include "spectrum/MolarAbsorptivity.h"
#include "spectrum/SpectrumModel.h"

namespace quelvant {

namespace {

constexpr std::array<const char*, 12> kColumns{
    "file",        "program",       "states",          "s1_nm",
    "s1_ev",       "s1_f",          "brightest_state", "brightest_nm",
    "brightest_f", "lambda_max_nm", "epsilon_max",     "status"};

std::string NumberText(double value) {
    return ShortestText(value);
}

std::string Record(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        line += CsvField(fields[i]);
    }
    line += '\n';
    return line;
}

}  // namespace

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string SummaryHeader() {
    return Record(std::vector<std::string>(kColumns.begin(), kColumns.end()));
}

std::string SummaryProgram(const std::string& path, bool table) {
    if (table) return std::string();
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
    if (table.StateCount > 0) {
        int brightest = 1;
        for (int s = 2; s <= table.StateCount; ++s)
            if (table.OscStrength[s] > table.OscStrength[brightest]) brightest = s;
        fields.insert(
            fields.end(),
            {NumberText(table.WavelengthNm[1]), NumberText(table.EnergyEv[1]),
             NumberText(table.OscStrength[1]), std::to_string(brightest),
             NumberText(table.WavelengthNm[brightest]), NumberText(table.OscStrength[brightest])});
    } else {
        fields.insert(fields.end(), 6, std::string());
    }

    const WavelengthSpectrum& nm = session.Nm;
    const int n = std::min(nm.NmPointCount, static_cast<int>(nm.SpectrumNm.size()));
    if (n > 1) {
        int peak = 0;
        for (int j = 1; j < n; ++j)
            if (nm.SpectrumNm[j] > nm.SpectrumNm[peak]) peak = j;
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
    fields.insert(fields.end(), kColumns.size() - 3, std::string());
    fields.push_back(message);
    return Record(fields);
}

SummaryWriter::SummaryWriter(const std::string& target, std::ostream& standardOutput)
    : out_(standardOutput) {
    if (target != "-") file_ = std::make_unique<AtomicFile>(target);
    add(SummaryHeader());
}

SummaryWriter::~SummaryWriter() = default;

void SummaryWriter::add(const std::string& line) {
    if (file_)
        file_->write(line);
    else
        out_ << line << std::flush;
}

void SummaryWriter::finish() {
    if (file_) file_->commit();
}

}  // namespace quelvant
