#pragma once

#include <thread>

namespace quelvant {

// Highway's library, which chooses the band kernel's instruction set, is loaded at the first band
// summed. A run that reads its input before it sums a band can have the library loaded meanwhile
// on a thread of its own: the thread returned ends once the library is loaded, and is joined
// when it goes out of scope.
std::jthread LoadHighwayAhead();

}  // namespace quelvant
