#pragma once

#include <QImage>
#include <QWidget>

class QLabel;

namespace quelvant::ui {

// Shows a picture of fixed pixel size that the plots paint on; the pixels persist between
// drawings. It starts white, as an empty picture does before the first drawing.
class ImageView : public QWidget {
    Q_OBJECT
  public:
    ImageView(int width, int height, QWidget* parent = nullptr);

    QImage& image() { return image_; }
    const QImage& image() const { return image_; }

    // A small note in the top right corner over the picture, such as the energy shift the states
    // are drawn with; the picture itself is untouched. Empty: none.
    void setNote(const QString& text);
    QLabel* note() const { return note_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage image_;
    QLabel* note_;
};

}  // namespace quelvant::ui
