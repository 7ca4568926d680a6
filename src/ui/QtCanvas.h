#pragma once

#include <QColor>
#include <QLine>
#include <QList>
#include <QPolygon>
#include <memory>

#include "spectrum/Canvas.h"

class QImage;
class QPainter;

namespace quelvant::ui {

// Paints the drawing calls onto an image, pixel for pixel: no antialiasing, a 1-pixel line leaves
// out its end pixel, a rectangle leaves out its right and bottom edge. The image must outlive the
// canvas and keep its size.
//
// One painter stays open across the calls of a drawing (a plot is thousands of lines); finish()
// closes it, and must be called before the image is resized, copied or destroyed.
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
    void polyline(const std::vector<CanvasPoint>& points) override;

    void finish();

  private:
    QPainter& painter();
    void setLineStyle();

    QImage& image_;
    std::unique_ptr<QPainter> painter_;
    QColor pen_{Qt::black};
    int penWidth_ = 1;
    QColor brush_{Qt::white};
    int x_ = 0;
    int y_ = 0;
    bool lineStyleSet_ = false;  // the painter holds the line pen of pen_ and penWidth_
    // Kept between curves: a plot hands over thousands of curves of up to 10000 points.
    QList<QLine> lines_;
    QPolygon polygon_;
};

}  // namespace quelvant::ui
