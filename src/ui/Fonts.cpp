/*
 * Builds an Arial font by pixel size and weight, hinting a sans-serif face where Arial is missing.
 */
#include "ui/Fonts.h"

namespace quelvant::ui {

QFont Arial(int pixels, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}  // namespace quelvant::ui
