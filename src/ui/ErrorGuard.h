#pragma once

#include <functional>

#include "shell/Prompter.h"

namespace quelvant::ui {

// Runs one window event's handler. An error it meets (a quelvant::Error or any other exception)
// ends the handler there and is shown as a message with OK; what the handler already wrote stays.
// Nothing is thrown back into the event loop. Returns whether the handler ran to its end.
bool RunGuarded(Prompter& prompter, const std::function<void()>& handler);

}  // namespace quelvant::ui
