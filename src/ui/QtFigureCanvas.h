#pragma once

#include <QFont>

#include "spectrum/FigureCanvas.h"

class QPainter;

namespace quelvant::ui {

// The face figures use: Liberation Sans, metric-compatible with Arial and free to embed.
QFont FigureFont(double points);

// Paints a figure through an open painter onto any device (SVG generator, PDF writer, image),
// antialiased, with texts drawn as text. Figure coordinates are points; the device has
// `dotsPerInch` device pixels per inch. A path tolerance above 0 (in points) leaves out the points
// of a line that move its path by no more than that (for vector devices, whose files would
// otherwise carry every sample); 0 draws every point.
class QtFigureCanvas : public FigureCanvas {
  public:
    QtFigureCanvas(QPainter& painter, double widthPt, double heightPt, double dotsPerInch,
                   double pathTolerancePt = 0);

    double width() const override { return widthPt_; }
    double height() const override { return heightPt_; }
    void setPen(Colour colour, double widthPt) override;
    void setDashed(bool dashed) override;
    void polyline(const std::vector<FigurePoint>& points) override;
    void clipTo(double x, double y, double w, double h) override;
    void noClip() override;
    void setFontSize(double pt) override { fontPt_ = pt; }
    double textWidth(const FigureText& text) const override;
    double textHeight() const override;
    void text(double cx, double cy, const FigureText& text, bool upright) override;

  protected:
    QPainter& painter() { return painter_; }
    double devicePerPt() const { return devicePerPt_; }

  private:
    QFont runFont(const TextRun& run) const;

    QPainter& painter_;
    double widthPt_;
    double heightPt_;
    double devicePerPt_;
    double pathTolerancePt_;
    double fontPt_ = 10;
    bool dashed_ = false;
};

}  // namespace quelvant::ui
