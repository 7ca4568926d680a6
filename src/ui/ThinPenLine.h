#pragma once

#include <QLine>
#include <QRgb>

class QImage;

namespace quelvant::ui {

// Paints the pixels Qt's raster engine paints for one line drawn on its own (QPainter::drawLine)
// without antialiasing by a 1-pixel pen with flat caps, straight into the image.
//
// Qt cuts such a line to the image (widened by a pixel or two) in floating point, takes its ends
// in 26.6 fixed point and steps along its longer axis from the pixel centre nearest its lower end
// up to, but not including, the one nearest its higher end, whichever way the line runs, taking
// the other coordinate from a 16.16 position moved on by a truncated slope per step, started half
// a step on where the slope is positive; a line of no length paints its own pixel. Drawn through
// QPainter, each line costs more in setting up Qt's line stroker than in painting its few pixels,
// and the plots' thin curves are thousands of short lines.
//
// Paints with `colour` (made opaque) if `image` is of a 32-bit RGB format; the painter open on it
// must have no clip or transform. Otherwise it paints nothing and returns false, and the caller
// lets Qt draw the line. The ends must lie within the range the plots hand to Qt (2^20).
bool PaintThinLine(QImage& image, QRgb colour, QLine line);

}  // namespace quelvant::ui
