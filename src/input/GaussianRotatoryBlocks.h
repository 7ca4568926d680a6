#pragma once

#include <string_view>

#include "input/RotatoryStrengths.h"

namespace quelvant {

// Collects the rotatory-strength blocks a Gaussian log prints before each listing of excited
// states, fed every line of the log in order:
//   " Rotatory Strengths (R) in cgs (10**-40 erg-esu-cm/Gauss)"   (09, 16; 03 breaks it after "in")
//   "       state          XX          YY          ZZ    R(velocity)    E-M Angle"
//   "         1         5.5153      3.0497      7.2038      5.2563       47.50"
// The column headed R(velocity) or R(length) is taken, whatever columns stand around it (the
// R(au) and E-M Angle columns of some versions); the 3 x 3 tensors Gaussian 09 A.02 prints after
// each velocity row are passed over. A row whose R is no number gives its state no R.
class GaussianRotatoryBlocks {
  public:
    void read(std::string_view line, long number);
    // Whether the next line counts only if it holds "Rotatory Strengths (R) in": outside a block,
    // not after a title broken at its end.
    bool waitsForTitle() const { return part_ == Part::None && !titleEnded_; }
    // At each "Excitation energies and oscillator strengths:" line: the blocks read so far belong
    // to that listing.
    void listingStarts();
    // The rows of the last listing (of all blocks read, when no listing started).
    const RotatoryRows& rows() const { return listingStarted_ ? listing_ : pending_; }

  private:
    enum class Part { None, Header, Rows };

    // A line outside a block: whether it opens one.
    void readOutside(std::string_view line);

    Part part_ = Part::None;
    bool titleEnded_ = false;  // the line before ended with "Rotatory Strengths (R) in"
    bool inTensor_ = false;
    std::size_t column_ = 0;  // the R column of the block being read
    std::vector<RotatoryRow>* block_ = nullptr;
    RotatoryRows pending_;
    RotatoryRows listing_;
    bool listingStarted_ = false;
};

}  // namespace quelvant
