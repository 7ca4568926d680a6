#include "ui/FieldExit.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include "ui/StrandedButtons.h"

namespace quelvant::ui {

namespace {

class ExitWatcher : public QObject {
  public:
    ExitWatcher(QWidget* field, std::function<void()> handler)
        : QObject(field), handler_(std::move(handler)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            switch (static_cast<QFocusEvent*>(event)->reason()) {
                case Qt::MouseFocusReason:
                case Qt::TabFocusReason:
                case Qt::BacktabFocusReason:
                case Qt::ShortcutFocusReason:
                    handler_();
                    // The click that left the field is delivered after this; if the handler's
                    // box took its release, the clicked control must not stay pressed.
                    QTimer::singleShot(0, qApp, &ReleaseStrandedButtons);
                    break;
                default:
                    // The window lost the focus, a popup or the menu bar took it, or the program
                    // moved it (a field hidden or destroyed): the user did not leave the field.
                    break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> handler_;
};

}  // namespace

void OnFieldExit(QWidget* field, std::function<void()> handler) {
    field->installEventFilter(new ExitWatcher(field, std::move(handler)));
}

}  // namespace quelvant::ui
