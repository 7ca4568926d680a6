/*
 * Returns a window's outer size, borrowing the frame margins of an already framed window when this
 * one has none yet.
 */
#include "ui/WindowFrame.h"

#include <QWidget>

namespace quelvant::ui {

QSize FrameSize(const QWidget& window, const QWidget& shown) {
    const QSize own = window.frameGeometry().size();
    // A frame shows as frameGeometry differing from size. Otherwise the shown window's margins are
    // added: 800x600 plus margins of 2x30 gives 802x630.
    if (own != window.size()) return own;
    return window.size() + (shown.frameGeometry().size() - shown.size());
}

}  // namespace quelvant::ui
