#pragma once

#include <cstdint>

namespace quelvant {

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kWhite{255, 255, 255};
inline constexpr Colour kGreen{0, 128, 0};
inline constexpr Colour kRed{255, 0, 0};

// The colour of excited state i, by i mod 14: maroon, green, olive, ... aqua, then black.
Colour StateColour(int i);

}  // namespace quelvant
