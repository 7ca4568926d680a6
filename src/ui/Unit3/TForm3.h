#pragma once

#include <QStringList>
#include <QWidget>

class QPlainTextEdit;

namespace quelvant::ui {

// The help window: one editable text filling the window. Typed changes last until the program
// ends; closing the window hides it.
class TForm3 : public QWidget {
    Q_OBJECT
  public:
    explicit TForm3(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1() const { return Memo1_; }

    // The help text as it stands at start, line by line.
    static QStringList HelpLines();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QPlainTextEdit* Memo1_;
};

}  // namespace quelvant::ui
