#pragma once

#include <QImage>
#include <QWidget>

namespace quelvant::ui {

// Shows a picture of fixed pixel size that the plots paint on; the pixels persist between
// drawings. It starts white, as an empty picture does before the first drawing.
class ImageView : public QWidget {
    Q_OBJECT
  public:
    ImageView(int width, int height, QWidget* parent = nullptr);

    QImage& image() { return image_; }
    const QImage& image() const { return image_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage image_;
};

}  // namespace quelvant::ui
