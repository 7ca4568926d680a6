#pragma once

#include <string>
#include <vector>

#include "spectrum/Colour.h"

namespace quelvant {

// A piece of text in one style: plain, or raised and smaller (powers of ten, units).
struct TextRun {
    std::string Utf8;
    bool Superscript = false;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};
using FigureText = std::vector<TextRun>;

struct FigurePoint {
    double x = 0;
    double y = 0;
};

// A vertical bar on the page, at x from y `from` to y `to`.
struct CanvasBar {
    Colour BarColour;
    double x = 0;
    double from = 0;
    double to = 0;
};

// A page of a figure that figure painting draws on: coordinates in points (1/72 inch) from the
// top left corner, fractional. Unlike Canvas it has text, which each implementation keeps as
// text where its format allows (SVG, PDF) and measures with the font it really uses.
class FigureCanvas {
  public:
    virtual ~FigureCanvas() = default;
    virtual double width() const = 0;
    virtual double height() const = 0;
    virtual void setPen(Colour colour, double widthPt) = 0;
    // Lines drawn afterwards are dashed, until setDashed(false); a pen change keeps it.
    virtual void setDashed(bool dashed) = 0;
    virtual void polyline(const std::vector<FigurePoint>& points) = 0;
    // Bars of one width, each a line in its own colour, painted in order; the pen is left at the
    // last bar's. A canvas that can paint the same lines faster at once does so.
    virtual void bars(const std::vector<CanvasBar>& bars, double widthPt) {
        for (const CanvasBar& bar : bars) {
            setPen(bar.BarColour, widthPt);
            polyline({{bar.x, bar.from}, {bar.x, bar.to}});
        }
    }
    // Lines drawn afterwards show only inside the rectangle, until noClip.
    virtual void clipTo(double x, double y, double w, double h) = 0;
    virtual void noClip() = 0;
    virtual void setFontSize(double pt) = 0;
    virtual double textWidth(const FigureText& text) const = 0;
    // Height of a line of text at the current size (ascent plus descent).
    virtual double textHeight() const = 0;
    // Text centred on (cx, cy), upright or turned a quarter turn anticlockwise (read upwards).
    virtual void text(double cx, double cy, const FigureText& text, bool upright) = 0;
};

}  // namespace quelvant
