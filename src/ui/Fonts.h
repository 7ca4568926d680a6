#pragma once

#include <QFont>

namespace quelvant::ui {

// Arial at a size in pixels (fontconfig stands in a metric-compatible face where Arial is absent).
QFont Arial(int pixels, bool bold = false);

}  // namespace quelvant::ui
