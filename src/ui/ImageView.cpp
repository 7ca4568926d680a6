/*
 * Keeps a fixed-size RGB32 picture that paintEvent copies whole onto the widget, with an optional
 * label floated over its top right corner.
 */
#include "ui/ImageView.h"

#include <QLabel>
#include <QPainter>

#include "ui/Fonts.h"

namespace quelvant::ui {

ImageView::ImageView(int width, int height, QWidget* parent)
    : QWidget(parent), image_(width, height, QImage::Format_RGB32), note_(new QLabel(this)) {
    image_.fill(Qt::white);
    setFixedSize(width, height);
    // The picture covers every pixel, so Qt need not clear the background before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    note_->setObjectName("Note");
    note_->setFont(Arial(12, true));
    note_->setStyleSheet("QLabel { background: #fff4c0; color: #303030; padding: 1px 4px; }");
    note_->hide();
}

void ImageView::setNote(const QString& text) {
    note_->setText(text);
    note_->adjustSize();
    // Placed after adjustSize so the width used is the new text's, 4 pixels in from the right and
    // top edges.
    note_->move(width() - note_->width() - 4, 4);
    note_->setVisible(!text.isEmpty());
}

void ImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

}  // namespace quelvant::ui
