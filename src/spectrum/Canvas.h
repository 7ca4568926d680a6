#pragma once

#include <vector>

#include "spectrum/Colour.h"

namespace quelvant {

struct CanvasPoint {
    int x = 0;
    int y = 0;
};

// A picture of fixed pixel size that drawing code paints on. Coordinates may lie outside the
// picture; what falls outside is clipped. The GUI paints onto an image without antialiasing; tests
// record the calls.
class Canvas {
  public:
    virtual ~Canvas() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void setPenColour(Colour colour) = 0;
    virtual void setPenWidth(int width) = 0;
    virtual void setBrushColour(Colour colour) = 0;
    // Fills the rectangle between two corners (any order, the right and bottom edge excluded)
    // with the brush, outlined with the pen.
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void moveTo(int x, int y) = 0;
    // A line from the current point to (x, y), which becomes the current point; the end pixel
    // itself is not painted.
    virtual void lineTo(int x, int y) = 0;
    // The same pixels as moveTo the first point and lineTo each following one, in one call; the
    // last point becomes the current point. Nothing for no points. The points are taken by value,
    // so that a plot's many long curves are handed over rather than copied.
    virtual void polyline(std::vector<CanvasPoint> points) = 0;
};

}  // namespace quelvant
