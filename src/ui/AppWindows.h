#pragma once

#include <string>

#include "ui/Unit1/TForm1.h"
#include "ui/Unit2/TForm2.h"
#include "ui/Unit3/TForm3.h"
#include "ui/Unit4/TForm4.h"

namespace quelvant::ui {

// The program's four windows, created in the order main window, wavelength window, help window,
// conditions window, and living together until the end. Only the main window is shown by the
// caller; nothing is read, computed or drawn here.
class AppWindows {
  public:
    AppWindows(char decimalSeparator, std::string startDir)
        : Form1(decimalSeparator, std::move(startDir)),
          Form2(decimalSeparator),
          Form3(),
          Form4(decimalSeparator) {
        Form1.attach(Form2, Form3, Form4);
    }

    TForm1 Form1;
    TForm2 Form2;
    TForm3 Form3;
    TForm4 Form4;
};

}  // namespace quelvant::ui
