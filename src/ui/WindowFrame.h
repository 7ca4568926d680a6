#pragma once

#include <QSize>

class QWidget;

namespace quelvant::ui {

// The size of window with its frame. The window manager frames a window only when it is first
// shown; until then the frame is taken to be that of shown, a window already on the screen, which
// the same window manager has framed alike.
QSize FrameSize(const QWidget& window, const QWidget& shown);

}  // namespace quelvant::ui
