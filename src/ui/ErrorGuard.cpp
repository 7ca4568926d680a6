/*
 * Runs one handler, turning any exception into a prompter message. It returns true only when the
 * handler finished without throwing.
 */
#include "ui/ErrorGuard.h"

#include <exception>

#include "common/Error.h"

namespace quelvant::ui {

bool RunGuarded(Prompter& prompter, const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const Error& e) {
        prompter.message(e.what());
    } catch (const std::exception& e) {
        prompter.message(e.what());
    } catch (...) {
        // Exceptions of types not derived from std::exception carry no text, so a fixed message
        // stands in.
        prompter.message("An unexpected error ended the command.");
    }
    return false;
}

}  // namespace quelvant::ui
