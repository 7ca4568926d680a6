// Figures through Qt's painters, for a quelvant-cli built with the desktop program.

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "FigureOptions.h"
#include "ui/FigureWriter.h"

namespace quelvant::cli {

namespace {

// Standard error carries the program's own messages; Qt's notes about its environment (no
// runtime folder on a cluster node, say) are no concern of a batch run, only its failures are.
void QtFailuresOnly(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "quelvant-cli: %s\n", text.toLocal8Bit().constData());
}

}  // namespace

int RunWithFigures(int& argc, char** argv, BatchFigureOptions& options,
                   const std::function<int()>& run) {
    if (!options.wantsFigure()) return run();
    // Painting text needs a platform, but not a display.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(QtFailuresOnly);
    QGuiApplication app(argc, argv);
    options.render = [](const Figure& figure, FigureFormat format) {
        const QByteArray bytes = ui::FigureBytes(figure, format);
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    };
    return run();
}

}  // namespace quelvant::cli
