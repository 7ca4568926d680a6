#pragma once

#include <QByteArray>
#include <QImage>
#include <string>

#include "spectrum/Figure.h"

namespace quelvant::ui {

// The resolution of PNG figures, written into the file.
inline constexpr int kFigurePngDpi = 300;

// The figure as the bytes of a file of the given format at the figure's size: SVG from Qt's SVG
// generator and PDF from its PDF writer, both vector with the texts kept as text; PNG at 300 dpi.
QByteArray FigureBytes(const Figure& figure, FigureFormat format);

// The figure as a picture for a window, at its size and the given resolution.
QImage FigureImage(const Figure& figure, int dotsPerInch);

// Writes the figure to path in the format its extension names (.svg, .pdf, .png). An unknown
// extension or a file that cannot be written is an Error naming the file; a file already there is
// replaced only once the new one is complete.
void WriteFigure(const Figure& figure, const std::string& path);

}  // namespace quelvant::ui
