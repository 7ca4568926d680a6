#pragma once

#include <QImage>

namespace quelvant::ui {

// Whether lines can be painted straight into the image's pixels, as Qt's raster engine paints an
// opaque pen without antialiasing: one 32-bit word per pixel, an opaque colour written as it is.
inline bool PaintsStraightInto(const QImage& image) {
    const QImage::Format format = image.format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace quelvant::ui
