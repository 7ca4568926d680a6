#pragma once

#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

namespace quelvant::test {

// Runs the event loop for ms milliseconds, as a user's hold lets time pass.
inline void Spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A left-button press or release at the middle of the widget.
inline QMouseEvent Mouse(QEvent::Type type, QWidget& widget) {
    const QPointF centre = QRectF(widget.rect()).center();
    return QMouseEvent(type, centre, widget.mapToGlobal(centre), Qt::LeftButton,
                       type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                       Qt::NoModifier);
}

}  // namespace quelvant::test
