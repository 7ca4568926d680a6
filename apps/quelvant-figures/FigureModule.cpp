// quelvant-figures: quelvant-cli's figures through Qt's painters, in a module the program loads
// only for a run that writes a figure.

#include "FigureModule.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "ui/FigureWriter.h"

namespace {

// Standard error carries the program's own messages; Qt's notes about its environment (no
// runtime folder on a cluster node, say) are no concern of a batch run, only its failures are.
void QtFailuresOnly(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "quelvant-cli: %s\n", text.toLocal8Bit().constData());
}

void Hand(QuelvantBytesSink sink, void* context, const char* text) {
    sink(context, text, std::strlen(text));
}

// Hands the message of the exception being handled to sink.
void HandFailure(QuelvantBytesSink sink, void* context) {
    try {
        throw;
    } catch (const std::exception& e) {
        Hand(sink, context, e.what());
    } catch (...) {
        Hand(sink, context, "The figure could not be drawn");
    }
}

bool WithPainters(int* argc, char** argv, void (*run)(void*) noexcept, void* context,
                  QuelvantBytesSink sink, void* sinkContext) {
    try {
        // Painting text needs a platform, but not a display.
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        qInstallMessageHandler(QtFailuresOnly);
        QGuiApplication app(*argc, argv);
        run(context);
        return true;
    } catch (...) {
        HandFailure(sink, sinkContext);
    }
    return false;
}

bool Render(const quelvant::Figure* figure, quelvant::FigureFormat format, QuelvantBytesSink sink,
            void* context) {
    try {
        const QByteArray bytes = quelvant::ui::FigureBytes(*figure, format);
        sink(context, bytes.constData(), static_cast<std::size_t>(bytes.size()));
        return true;
    } catch (...) {
        HandFailure(sink, context);
    }
    return false;
}

constexpr QuelvantFigureModule kModule{WithPainters, Render};

}  // namespace

extern "C" __attribute__((visibility("default"))) const QuelvantFigureModule*
quelvant_figures_v1() {
    return &kModule;
}
