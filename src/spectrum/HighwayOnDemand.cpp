// Highway chooses the band kernel's instruction set at run time with two functions of its
// library, libhwy. Loading that library at start-up costs every process some 6 ms (its load-time
// initialiser measures the timer's resolution), and most runs of the batch front end never sum a
// band. So the program is not linked with it: the two functions are defined here, load the
// library at the first choice of a kernel and hand on to its own, so that the choice, and every
// result, is Highway's as before.
#include "spectrum/HighwayOnDemand.h"

#include <dlfcn.h>
#include <hwy/targets.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

struct Highway {
    hwy::ChosenTarget& (*ChosenTarget)();
    std::int64_t (*SupportedTargets)();
};

// A missing library would have stopped the program at start-up had it been linked; here it
// stops it at the first band it sums, saying which library is missing.
[[noreturn]] void missing(const char* what) {
    std::fprintf(stderr, "quelvant: cannot load %s from %s: %s\n", what, QUELVANT_HWY_LIBRARY,
                 dlerror());
    std::abort();
}

template <class Function>
Function functionOf(void* library, const char* symbol) {
    void* found = dlsym(library, symbol);
    if (found == nullptr) missing(symbol);
    return reinterpret_cast<Function>(found);
}

// Loaded once, by whichever thread asks first; the library stays for the life of the process.
const Highway& highway() {
    static const Highway loaded = [] {
        void* library = dlopen(QUELVANT_HWY_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) missing("Highway");
        return Highway{functionOf<hwy::ChosenTarget& (*)()>(library, "_ZN3hwy15GetChosenTargetEv"),
                       functionOf<std::int64_t (*)()>(library, "_ZN3hwy16SupportedTargetsEv")};
    }();
    return loaded;
}

}  // namespace

namespace quelvant {

std::jthread LoadHighwayAhead() {
    return std::jthread([] { highway(); });
}

}  // namespace quelvant

namespace hwy {

ChosenTarget& GetChosenTarget() {
    return highway().ChosenTarget();
}

int64_t SupportedTargets() {
    return highway().SupportedTargets();
}

}  // namespace hwy
