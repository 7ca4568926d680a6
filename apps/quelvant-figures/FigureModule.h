#pragma once

// What quelvant-cli and its figure module, quelvant-figures, hand each other. The program loads
// the module only for a run that writes a figure and finds its table through one C function; both
// come from the same build. No exception crosses between them: each side catches its own and
// hands over a message instead.

#include <cstddef>

#include "spectrum/Figure.h"

extern "C" {

// Receives bytes from the other side: a figure file's, or a failure's message.
using QuelvantBytesSink = void (*)(void* sink, const char* data, std::size_t size) noexcept;

struct QuelvantFigureModule {
    // Calls run(context) with Qt's painters ready (the offscreen platform unless QT_QPA_PLATFORM
    // names another); false when Qt could not be started, with the message handed to sink.
    bool (*withPainters)(int* argc, char** argv, void (*run)(void* context) noexcept, void* context,
                         QuelvantBytesSink sink, void* sinkContext);
    // The figure as the bytes of a file of the given format, handed to sink; false when it cannot
    // be drawn, with the message handed to sink instead.
    bool (*render)(const quelvant::Figure* figure, quelvant::FigureFormat format,
                   QuelvantBytesSink sink, void* context);
};

// The module's one exported symbol; its name changes whenever the table above does.
const QuelvantFigureModule* quelvant_figures_v1();
}

inline constexpr const char* kFigureModuleEntry = "quelvant_figures_v1";
