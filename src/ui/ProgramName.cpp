/*
 * Sets the application name that Qt reports to the platform.
 */
#include "ui/ProgramName.h"

#include <QCoreApplication>

namespace quelvant::ui {

void NameTheProgram() {
    QCoreApplication::setApplicationName(QStringLiteral("Quelvant"));
}

}  // namespace quelvant::ui
