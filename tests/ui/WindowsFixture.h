#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "shell/Prompter.h"
#include "ui/AppWindows.h"

namespace quelvant::test {

// Places a window so that the whole window, frame included, covers frame.
inline void SetFrameGeometry(QWidget& window, const QRect& frame) {
    window.winId();  // the frame is known once the window exists
    const QRect f = window.frameGeometry();
    const QRect g = window.geometry();
    window.setGeometry(frame.adjusted(g.left() - f.left(), g.top() - f.top(), g.right() - f.right(),
                                      g.bottom() - f.bottom()));
}

// The program's four windows over a scratch start directory (which receives dirinf), with dialogs
// and messages scripted through a PlainPrompter.
class WindowsFixture {
  public:
    explicit WindowsFixture(char decimalSeparator = '.')
        : windows(
              std::make_unique<ui::AppWindows>(decimalSeparator, startDir.path().toStdString())) {
        windows->Form1.setPrompter(prompter);
    }

    ui::TForm1& form1() { return windows->Form1; }
    ui::TForm2& form2() { return windows->Form2; }
    ui::TForm3& form3() { return windows->Form3; }
    ui::TForm4& form4() { return windows->Form4; }

    std::string text(int editNumber) { return form1().edit(editNumber)->text().toStdString(); }
    void type(int editNumber, const char* text) { form1().edit(editNumber)->setText(text); }

    QTemporaryDir startDir;
    PlainPrompter prompter;
    std::unique_ptr<ui::AppWindows> windows;
};

}  // namespace quelvant::test
