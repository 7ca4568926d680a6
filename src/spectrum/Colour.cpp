#include "spectrum/Colour.h"

#include <array>

namespace quelvant {

Colour StateColour(int i) {
    static constexpr std::array<Colour, 14> kByRemainder{{
        {0, 0, 0},
        {128, 0, 0},
        {0, 128, 0},
        {128, 128, 0},
        {0, 0, 128},
        {128, 0, 128},
        {0, 128, 128},
        {128, 128, 128},
        {192, 192, 192},
        {255, 0, 0},
        {0, 255, 0},
        {0, 0, 255},
        {255, 0, 255},
        {0, 255, 255},
    }};
    const int r = ((i % 14) + 14) % 14;
    return kByRemainder[static_cast<std::size_t>(r)];
}

}  // namespace quelvant
