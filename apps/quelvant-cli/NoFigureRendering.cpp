// A quelvant-cli built without Qt writes no figures; the batch run refuses them as bad usage.

#include "FigureOptions.h"

namespace quelvant::cli {

int RunWithFigures(int&, char**, BatchFigureOptions&, const std::function<int()>& run) {
    return run();
}

}  // namespace quelvant::cli
