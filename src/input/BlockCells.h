#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace quelvant {

// The columns of a block row as the ESI grid shows them: the line's first nine words, a fused
// arrow ("->150") split into arrow and orbital, and a column left free for the label.
namespace BlockColumn {
inline constexpr std::size_t kCount = 9;
// State rows: "Excited", "State", "1:", "Singlet-A", energy, "eV", wavelength, "nm", "f=...".
inline constexpr std::size_t kEnergy = 4;
inline constexpr std::size_t kWavelength = 6;
inline constexpr std::size_t kOscStrength = 8;
// Contribution rows: first orbital, arrow, second orbital, coefficient, -, label.
inline constexpr std::size_t kFirstOrbital = 0;
inline constexpr std::size_t kArrow = 1;
inline constexpr std::size_t kSecondOrbital = 2;
inline constexpr std::size_t kCoefficient = 3;
inline constexpr std::size_t kLabel = 5;
}  // namespace BlockColumn

// The cells of a block row, all in one string: a row of a few short words takes a few dozen bytes
// rather than nine strings' worth, which counts in a listing of many thousand states. Cells the
// row does not fill are empty.
class BlockCells {
  public:
    BlockCells() = default;
    BlockCells(std::initializer_list<std::string_view> cells);
    explicit BlockCells(const std::array<std::string_view, BlockColumn::kCount>& cells);

    static constexpr std::size_t size() { return BlockColumn::kCount; }
    std::string_view operator[](std::size_t c) const;
    void set(std::size_t c, std::string_view value);

  private:
    std::string text_;
    std::array<std::uint32_t, BlockColumn::kCount> end_{};  // where each cell ends in text_
};

}  // namespace quelvant
