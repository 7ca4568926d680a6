#pragma once

#include <QByteArray>
#include <QImage>
#include <string>

#include "spectrum/Figure.h"

namespace quelvant::ui {

// The resolution of PNG figures, written into the file.
inline constexpr int kFigurePngDpi = 300;

// Vector figures leave out the points of a line that move it by no more than half a dot at
// 1200 dpi, finer than any printer or zoom a journal uses shows (points, 1/72 inch).
inline constexpr double kVectorPathTolerancePt = 0.5 * 72.0 / 1200.0;

// The figure as the bytes of a file of the given format at the figure's size: SVG from Qt's SVG
// generator and PDF from its PDF writer, both vector with the texts kept as text and their lines
// reduced to the tolerance given (0 keeps every point); PNG at 300 dpi with every point.
QByteArray FigureBytes(const Figure& figure, FigureFormat format,
                       double vectorPathTolerancePt = kVectorPathTolerancePt);

// The figure as an opaque picture for a window (RGB32), at its size and the given resolution, its
// lines reduced to the tolerance given (points; 0 keeps every point).
QImage FigureImage(const Figure& figure, int dotsPerInch, double pathTolerancePt = 0);

// Writes the figure to path in the format its extension names (.svg, .pdf, .png). An unknown
// extension or a file that cannot be written is an Error naming the file; a file already there is
// replaced only once the new one is complete.
void WriteFigure(const Figure& figure, const std::string& path);

}  // namespace quelvant::ui
