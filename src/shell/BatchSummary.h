#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace quelvant {

class AtomicFile;
struct Session;

// One input's line in the screening summary: a CSV record of the columns SummaryHeader names.
// Numbers are the shortest texts that read back as the same double, with a period whatever the
// decimal separator of the run, so that a spreadsheet or a script reads them alike everywhere.

// "file,program,states,...,status" and its line end.
std::string SummaryHeader();

// The program that wrote the input ("Gaussian" or "ORCA"); empty for a wavelength/f table or a
// file that cannot be read.
std::string SummaryProgram(const std::string& path, bool table);

// The record of an input that went through: its first state, its brightest state (the first of
// equal strengths), and where the wavelength spectrum peaks inside the computed range, with the
// molar absorptivity there. The state columns are empty when the file has no states.
std::string SummaryLineOf(const std::string& file, const std::string& program,
                          const Session& session);

// The record of an input that failed: its file, its program if known, and the message.
std::string FailedSummaryLine(const std::string& file, const std::string& program,
                              const std::string& message);

// Where the summary goes, record by record as the inputs are done, so that its size never holds
// the run back: "-" is standard output, any other path is written as one file that replaces the
// target only when finish() succeeds.
class SummaryWriter {
  public:
    SummaryWriter(const std::string& target, std::ostream& standardOutput);
    ~SummaryWriter();
    SummaryWriter(const SummaryWriter&) = delete;
    SummaryWriter& operator=(const SummaryWriter&) = delete;

    void add(const std::string& line);
    void finish();

  private:
    std::ostream& out_;
    std::unique_ptr<AtomicFile> file_;  // none for standard output
};

}  // namespace quelvant
