#pragma once

#include <QColor>
#include <QLine>
#include <QList>
#include <QPolygon>
#include <memory>
#include <vector>

#include "spectrum/Canvas.h"

class QImage;
class QPainter;

namespace quelvant::ui {

// Paints the drawing calls onto an image, pixel for pixel: no antialiasing, a 1-pixel line leaves
// out its end pixel, a rectangle leaves out its right and bottom edge. The image must outlive the
// canvas and keep its size.
//
// Lines and curves are painted together when the drawing is finished (or a rectangle drawn), the
// many curves of a plot on several threads; finish() paints what is left and closes the painter,
// and must be called before the image is shown, resized, copied or destroyed.
class QtCanvas : public Canvas {
  public:
    explicit QtCanvas(QImage& image);
    ~QtCanvas() override;

    int width() const override;
    int height() const override;
    void setPenColour(Colour colour) override;
    void setPenWidth(int width) override;
    void setBrushColour(Colour colour) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void polyline(std::vector<CanvasPoint> points) override;

    void finish();

    // A line (from the first point to the second) or a curve waiting to be painted.
    struct Stroke {
        QColor pen;
        int width = 1;
        bool line = false;
        std::vector<CanvasPoint> points;
    };

  private:
    QPainter& painter();
    // Paints the strokes drawn since the last rectangle or finish. A drawing of many points is
    // shared out among threads, each painting a run of its strokes on a layer of its own.
    void flush();

    QImage& image_;
    std::unique_ptr<QPainter> painter_;  // for rectangles
    QColor pen_{Qt::black};
    int penWidth_ = 1;
    QColor brush_{Qt::white};
    int x_ = 0;
    int y_ = 0;
    std::vector<Stroke> queued_;
    double queuedCost_ = 0;
};

}  // namespace quelvant::ui
