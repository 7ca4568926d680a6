#pragma once

#include <string>
#include <vector>

#include "spectrum/Canvas.h"

namespace quelvant::test {

// Records every drawing call as a line of text ("pen 0,128,0", "line 10,20", ...), so a test can
// compare what a plot drew.
class RecordingCanvas : public Canvas {
  public:
    RecordingCanvas(int width, int height) : width_(width), height_(height) {}

    int width() const override { return width_; }
    int height() const override { return height_; }
    void setPenColour(Colour c) override { calls.push_back("pen " + text(c)); }
    void setPenWidth(int w) override { calls.push_back("width " + std::to_string(w)); }
    void setBrushColour(Colour c) override { calls.push_back("brush " + text(c)); }
    void rectangle(int x1, int y1, int x2, int y2) override {
        calls.push_back("rect " + std::to_string(x1) + "," + std::to_string(y1) + "," +
                        std::to_string(x2) + "," + std::to_string(y2));
    }
    void moveTo(int x, int y) override {
        calls.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    }
    void lineTo(int x, int y) override {
        calls.push_back("line " + std::to_string(x) + "," + std::to_string(y));
    }
    // Recorded as the moves and lines it stands for, so that a plot's record does not depend on
    // how its curves are handed over.
    void polyline(std::vector<CanvasPoint> points) override {
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (i == 0)
                moveTo(points[i].x, points[i].y);
            else
                lineTo(points[i].x, points[i].y);
        }
    }

    std::vector<std::string> calls;

  private:
    static std::string text(Colour c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }
    int width_;
    int height_;
};

}  // namespace quelvant::test
