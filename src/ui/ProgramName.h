#pragma once

namespace quelvant::ui {

// Names the program to the platform ("Quelvant", also the title of its message boxes). No display
// name is set: the platform would append it to every window's caption, and the captions are the
// windows' own texts alone.
void NameTheProgram();

}  // namespace quelvant::ui
