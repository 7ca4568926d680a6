#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "input/RotatoryStrengths.h"

namespace quelvant {

class LineReader;

// Collects the rotatory-strength blocks a Gaussian log prints before each listing of excited
// states, fed every line of the log in order:
//   " Rotatory Strengths (R) in cgs (10**-40 erg-esu-cm/Gauss)"   (09, 16; 03 breaks it after "in")
//   "       state          XX          YY          ZZ    R(velocity)    E-M Angle"
//   "         1         5.5153      3.0497      7.2038      5.2563       47.50"
// The column headed R(velocity) or R(length) is taken, whatever columns stand around it (the
// R(au) and E-M Angle columns of some versions); the 3 x 3 tensors Gaussian 09 A.02 prints after
// each velocity row are passed over. A row whose R is no number gives its state no R.
// A log repeats its blocks at every step of a long job: only where the rows of each gauge start
// is kept as the log is read, and the rows of the blocks that count are read at the end.
class GaussianRotatoryBlocks {
  public:
    // `line` is the one `reader` returned last.
    void read(std::string_view line, const LineReader& reader);
    // Whether the next line counts only if it holds "Rotatory Strengths (R) in": outside a block,
    // not after a title broken at its end.
    bool waitsForTitle() const { return part_ == Part::None && !titleEnded_; }
    // At each "Excitation energies and oscillator strengths:" line: the blocks read so far belong
    // to that listing.
    void listingStarts();
    // The rows of the last listing's blocks (of all blocks read, when no listing started), read
    // from `reader`, which is left anywhere.
    RotatoryRows rows(LineReader& reader) const;

  private:
    enum class Part { None, Header };
    // Where a block's rows start: the line after its column header, and the R column.
    struct RowsAt {
        std::uint64_t Offset = 0;
        long LineBefore = 0;
        std::size_t Column = 0;
    };
    // The last block of each gauge.
    struct Blocks {
        std::optional<RowsAt> Velocity;
        std::optional<RowsAt> Length;
    };

    // A line outside a block: whether it opens one.
    void readOutside(std::string_view line);

    Part part_ = Part::None;
    bool titleEnded_ = false;  // the line before ended with "Rotatory Strengths (R) in"
    Blocks pending_;
    Blocks listing_;
    bool listingStarted_ = false;
};

}  // namespace quelvant
