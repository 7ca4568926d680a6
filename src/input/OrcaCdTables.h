#pragma once

#include <string_view>

#include "input/RotatoryStrengths.h"

namespace quelvant {

// Collects the circular-dichroism tables ORCA prints after an absorption spectrum, fed the
// trimmed lines of the output in order:
//   "CD SPECTRUM" (ORCA 4 and 5.0.0: the length gauge), "CD SPECTRUM VIA TRANSITION ELECTRIC
//   DIPOLE MOMENTS" (length), "CD SPECTRUM VIA TRANSITION VELOCITY DIPOLE MOMENTS" (velocity),
// each a rule, a header (R in 1e40*cgs, misprinted 1e40*sgs by ORCA 3.0 and 4.0), a rule and one
// row per state: "   2   46230.3    216.3      0.00010 ..." named by the state's number, or in ORCA
// 6 "  0-1Ag ->  1-1Bu   5.352154   43168.0   231.7   -0.00000 ..." named by the label after the
// arrow. A row marked "spin forbidden" or whose R is no number gives its state no R.
class OrcaCdTables {
  public:
    // Tells whether the line belonged to a CD table (its title included).
    bool read(std::string_view text, long number);
    // At each absorption spectrum: the tables that follow belong to it, those before do not.
    void absorptionStarts();
    const RotatoryRows& rows() const { return rows_; }
    // Whether a table's lines are being read (after its title, before its end).
    bool inside() const { return part_ != Part::None; }

  private:
    enum class Part { None, TitleRule, Header, Rows };

    Part part_ = Part::None;
    std::vector<RotatoryRow>* table_ = nullptr;
    RotatoryRows rows_;
};

}  // namespace quelvant
