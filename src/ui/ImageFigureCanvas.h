#pragma once

#include "ui/QtFigureCanvas.h"

class QImage;

namespace quelvant::ui {

// A figure canvas over a window's picture: painted as QtFigureCanvas paints, but its bars are
// written straight into the picture's pixels, with the coverage and blending the antialiasing
// rasteriser gives a flat-capped line. A thousand bars drawn one by one cost the rasteriser as
// much as the rest of the figure, most of it in handing each tall bar's rows to worker threads.
// The painter must paint on `image`, an opaque 32-bit picture, without a transform or a
// composition mode of its own.
class ImageFigureCanvas : public QtFigureCanvas {
  public:
    ImageFigureCanvas(QPainter& painter, QImage& image, double widthPt, double heightPt,
                      double dotsPerInch, double pathTolerancePt = 0);

    void bars(const std::vector<CanvasBar>& bars, double widthPt) override;

  private:
    QImage& image_;
};

}  // namespace quelvant::ui
