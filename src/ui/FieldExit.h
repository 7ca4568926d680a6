#pragma once

#include <functional>

class QWidget;

namespace quelvant::ui {

// Runs handler each time the user leaves the field for another control of its window, by the Tab
// key, the mouse or a shortcut: once per leave, whether or not the text changed. Switching to
// another window, opening a menu or a message box is no leave; the field is left when the focus
// next moves on inside its window.
void OnFieldExit(QWidget* field, std::function<void()> handler);

}  // namespace quelvant::ui
