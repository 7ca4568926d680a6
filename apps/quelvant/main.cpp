// The desktop program: the four windows over one session, run by the event loop.
#include <QApplication>
#include <QLocale>
#include <filesystem>
#include <string>
#include <system_error>

#include "ui/AppWindows.h"
#include "ui/ProgramName.h"

namespace {

// The directory the program was started in; it holds the folder memory "dirinf".
std::string CurrentDirectory() {
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    return error ? std::string(".") : here.string();
}

// Field texts follow the user's decimal separator; one that is not a single plain character
// (no locale known to us has such) falls back to the period.
char DecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() < 128) return point.at(0).toLatin1();
    return '.';
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string startDir = CurrentDirectory();
    QApplication app(argc, argv);
    quelvant::ui::NameTheProgram();

    quelvant::ui::AppWindows windows(DecimalSeparator(), startDir);
    windows.Form1.show();
    return QApplication::exec();
}
